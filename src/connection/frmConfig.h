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

    // Controls, owned by the window.
    QGroupBox *fraIPConfig;
    QLineEdit *txtHostName;
    QLineEdit *txtSocketPort;
    QCheckBox *chkProxy;
    QLineEdit *txtProxy;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;

private:
    QLineEdit *textBox(const char *name, const QRect &place);
    void saveSettings() const;
};
