/*
 * Edits the server host, port, proxy tick and proxy name held in the global connection values.
 * Form_Load copies the globals into the boxes, and OK copies the boxes back and checks the port.
 * Only with a valid port does OK write all four values to the ConnectionSettings section through
 * LoginSettings and hide the dialog. Cancel hides the dialog and leaves the globals as they are.
 * Every event runs inside trapErrors under this form's name.
 */
#include "connection/frmConfig.h"

#include <optional>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "connection/LoginSettings.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "platform/EventGuard.h"
#include "platform/MsgBox.h"
#include "platform/NamedControl.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"

namespace {

const QString kFormName = QStringLiteral("frmConfig");
const QString kSection = QStringLiteral("ConnectionSettings");

// A TCP port: a whole number from 1 to 65535, blanks around it allowed.
std::optional<qint32> portNumber(const QString &text)
{
    const QString trimmed = trimBlanks(text);
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint32 port = trimmed.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

// The text boxes are made through textBox, which parents them to fraIPConfig. That works only
// because fraIPConfig is declared, and so initialised, before them in the class.
frmConfig::frmConfig()
    : Form(kFormName)
    , fraIPConfig(new QGroupBox(QStringLiteral("IP Configuration"), this))
    , txtHostName(textBox("txtHostName", Twips::toPixels(1320, 300, 4455, 315)))
    , txtSocketPort(textBox("txtSocketPort", Twips::toPixels(1320, 720, 1455, 315)))
    , chkProxy(new QCheckBox(fraIPConfig))
    , txtProxy(textBox("txtProxy", Twips::toPixels(2520, 1140, 3255, 315)))
    , cmdOK(
          namedButton(this, kFormName, this, "cmdOK", Twips::toPixels(3120, 1920, 1455, 375), &frmConfig::cmdOK_Click))
    , cmdCancel(namedButton(
          this, kFormName, this, "cmdCancel", Twips::toPixels(4680, 1920, 1455, 375), &frmConfig::cmdCancel_Click))
{
    fraIPConfig->setObjectName(QStringLiteral("fraIPConfig"));
    fraIPConfig->setGeometry(Twips::toPixels(120, 60, 6015, 1740));
    namedLabel<QLabel>(fraIPConfig, "lblHostName", Twips::toPixels(240, 345, 1000, 285))
        ->setText(QStringLiteral("Host:"));
    namedLabel<QLabel>(fraIPConfig, "lblSocketPort", Twips::toPixels(240, 765, 1000, 285))
        ->setText(QStringLiteral("Port:"));
    namedLabel<QLabel>(fraIPConfig, "lblProxy", Twips::toPixels(240, 1185, 1800, 285))
        ->setText(QStringLiteral("Connect thru Proxy:"));
    chkProxy->setObjectName(QStringLiteral("chkProxy"));
    chkProxy->setGeometry(Twips::toPixels(2100, 1170, 315, 285));
    cmdOK->setText(QStringLiteral("&OK"));
    cmdCancel->setText(QStringLiteral("&Cancel"));
    cmdOK->setDefault(true);
    setMinButton(false);
    setMaxButton(false);
}

QLineEdit *frmConfig::textBox(const char *name, const QRect &place)
{
    return namedControl<QLineEdit>(fraIPConfig, name, place);
}

void frmConfig::Form_Load()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Load"), [this] {
        // Set once the window sits in its frame, so the frame takes the fixed size.
        setBorderStyle(FormBorderStyle::FixedDialog);
        setWidth(6345);
        setHeight(2625);
        setCaption(QStringLiteral("Link Configuration"));
        ProgramIcon::setOn(*this);
        txtHostName->setText(g_Host);
        txtSocketPort->setText(QString::number(g_Port));
        txtProxy->setText(g_ProxyConnectionName);
        // A stored value other than 0 or 1 throws into trapErrors, so the boxes above are already
        // filled but the tick box keeps its state.
        if (g_ConnectThruProxy != 0 && g_ConnectThruProxy != 1)
            throw RuntimeError(RuntimeError::Kind::InvalidArgument,
                QStringLiteral("not a tick: ") + QString::number(g_ConnectThruProxy));
        chkProxy->setChecked(g_ConnectThruProxy == 1);
    });
}

void frmConfig::cmdOK_Click()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("cmdOK_Click"), [this] {
        // Host, proxy tick and proxy name reach the globals before the port is checked. A bad port
        // therefore still leaves them changed in memory, with g_Port set to 0, though nothing is
        // saved and the dialog stays open.
        g_Host = txtHostName->text();
        g_ConnectThruProxy = chkProxy->isChecked() ? 1 : 0;
        // The proxy name is stored upper-cased and trimmed, so " proxy1 " becomes "PROXY1".
        g_ProxyConnectionName = trimBlanks(txtProxy->text().toUpper());
        const std::optional<qint32> port = portNumber(txtSocketPort->text());
        if (!port) {
            g_Port = 0;
            MsgBox::Show(QStringLiteral("Port number is invalid!"), MsgBox::applicationTitle());
            txtSocketPort->setFocus();
            return;
        }
        g_Port = *port;
        saveSettings();
        Hide();
    });
}

void frmConfig::saveSettings() const
{
    LoginSettings::write(kSection, QStringLiteral("Host"), g_Host);
    LoginSettings::write(kSection, QStringLiteral("Port"), QString::number(g_Port));
    LoginSettings::write(kSection, QStringLiteral("ConnectThruProxy"), QString::number(g_ConnectThruProxy));
    LoginSettings::write(kSection, QStringLiteral("ProxyConnectionName"), g_ProxyConnectionName);
}

void frmConfig::cmdCancel_Click()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("cmdCancel_Click"), [this] { Hide(); });
}
