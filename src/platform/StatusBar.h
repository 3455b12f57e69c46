#pragma once

#include <QList>
#include <QPixmap>
#include <QStatusBar>

class QLabel;

// A status bar of panels, each with a picture and a plain text, numbered from 1.
// Panel n's labels are named "<bar>_Panel<n>_Picture" and "<bar>_Panel<n>_Text".
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(int panelCount, QWidget *parent = nullptr);

    int panelCount() const { return m_panels.size(); }
    // Raise RuntimeError(InvalidArgument) for a panel number outside 1..panelCount().
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    QPixmap panelPicture(int panel) const;
    void setPanelPicture(int panel, const QPixmap &picture); // a null pixmap clears it

private:
    struct Panel {
        QLabel *picture = nullptr;
        QLabel *text = nullptr;
        QPixmap shown;
    };

    const Panel &panel(int number) const;
    Panel &panel(int number);

    QList<Panel> m_panels;
};
