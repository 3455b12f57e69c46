#pragma once

#include "platform/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Link Configuration dialog: edits the production site's connection values in memory
// and in [ConnectionSettings] of login.txt. No menu opens it.
class frmConfig : public Form
{
    Q_OBJECT

public:
    frmConfig();

    QLineEdit &txtHostName() const { return *m_txtHostName; }
    QLineEdit &txtSocketPort() const { return *m_txtSocketPort; }
    QCheckBox &chkProxy() const { return *m_chkProxy; }
    QLineEdit &txtProxy() const { return *m_txtProxy; }
    QPushButton &cmdOK() const { return *m_cmdOK; }
    QPushButton &cmdCancel() const { return *m_cmdCancel; }

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;

private:
    QLabel *label(const char *name, const QString &text, const QRect &place);
    QLineEdit *textBox(const char *name, const QRect &place);
    QPushButton *button(const char *name, const QString &text, const QRect &place, void (frmConfig::*click)());
    void saveSettings() const;

    QGroupBox *m_fraIPConfig;
    QLineEdit *m_txtHostName;
    QLineEdit *m_txtSocketPort;
    QCheckBox *m_chkProxy;
    QLineEdit *m_txtProxy;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};
