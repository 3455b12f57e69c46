/*
 * Builds a fixed number of panels, each a box holding a picture label and a stretching plain-text
 * label. Panels are reached by 1-based number through panel(), which every text and picture
 * accessor goes through. Label names are derived again whenever the bar's object name changes. The
 * pixmap last set is kept beside its label, so that setting the same picture again can be skipped.
 */
#include "StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/RuntimeError.h"

StatusBar::StatusBar(int panelCount, QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    // A panelCount of 0 or less creates no panels, and every later panel() call then throws.
    for (int number = 1; number <= panelCount; ++number) {
        auto *box = new QWidget(this);
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(2);
        Panel created;
        created.picture = new QLabel(box);
        created.text = new QLabel(box);
        // Plain text, so that a status string containing markup is shown as typed.
        created.text->setTextFormat(Qt::PlainText);
        layout->addWidget(created.picture);
        layout->addWidget(created.text, 1);
        addWidget(box, 1);
        m_panels.append(created);
    }
    // Names follow the bar's own, which its window sets after creating it.
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) {
        for (int i = 0; i < m_panels.size(); ++i) {
            // E.g. a bar named sbMain gives panel 2 the names sbMain_Panel2_Picture and
            // sbMain_Panel2_Text.
            const QString prefix = QStringLiteral("%1_Panel%2_").arg(name).arg(i + 1);
            m_panels[i].picture->setObjectName(prefix + QStringLiteral("Picture"));
            m_panels[i].text->setObjectName(prefix + QStringLiteral("Text"));
        }
    });
}

const StatusBar::Panel &StatusBar::panel(int number) const
{
    if (number < 1 || number > m_panels.size())
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("No status panel %1").arg(number));
    return m_panels[number - 1];
}

StatusBar::Panel &StatusBar::panel(int number)
{
    if (number < 1 || number > m_panels.size())
        throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("No status panel %1").arg(number));
    return m_panels[number - 1];
}

QString StatusBar::panelText(int number) const
{
    return panel(number).text->text();
}

void StatusBar::setPanelText(int number, const QString &text)
{
    panel(number).text->setText(text);
}

QPixmap StatusBar::panelPicture(int number) const
{
    return panel(number).shown;
}

void StatusBar::setPanelPicture(int number, const QPixmap &picture)
{
    Panel &target = panel(number);
    // The link picture is set at every read of the socket; an unchanged one costs no repaint.
    if (target.shown.cacheKey() == picture.cacheKey() && !picture.isNull())
        return;
    target.shown = picture;
    if (picture.isNull())
        target.picture->clear();
    else
        target.picture->setPixmap(picture);
}
