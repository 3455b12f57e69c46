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

frmConfig::frmConfig()
    : Form(kFormName)
    , m_fraIPConfig(new QGroupBox(QStringLiteral("IP Configuration"), this))
    , m_txtHostName(textBox("txtHostName", Twips::toPixels(1320, 300, 4455, 315)))
    , m_txtSocketPort(textBox("txtSocketPort", Twips::toPixels(1320, 720, 1455, 315)))
    , m_chkProxy(new QCheckBox(m_fraIPConfig))
    , m_txtProxy(textBox("txtProxy", Twips::toPixels(2520, 1140, 3255, 315)))
    , m_cmdOK(button("cmdOK", QStringLiteral("&OK"), Twips::toPixels(3120, 1920, 1455, 375), &frmConfig::cmdOK_Click))
    , m_cmdCancel(button(
          "cmdCancel", QStringLiteral("&Cancel"), Twips::toPixels(4680, 1920, 1455, 375), &frmConfig::cmdCancel_Click))
{
    m_fraIPConfig->setObjectName(QStringLiteral("fraIPConfig"));
    m_fraIPConfig->setGeometry(Twips::toPixels(120, 60, 6015, 1740));
    label("lblHostName", QStringLiteral("Host:"), Twips::toPixels(240, 345, 1000, 285));
    label("lblSocketPort", QStringLiteral("Port:"), Twips::toPixels(240, 765, 1000, 285));
    label("lblProxy", QStringLiteral("Connect thru Proxy:"), Twips::toPixels(240, 1185, 1800, 285));
    m_chkProxy->setObjectName(QStringLiteral("chkProxy"));
    m_chkProxy->setGeometry(Twips::toPixels(2100, 1170, 315, 285));
    m_cmdOK->setDefault(true);
    setMinButton(false);
    setMaxButton(false);
}

QLabel *frmConfig::label(const char *name, const QString &text, const QRect &place)
{
    auto *control = namedControl<QLabel>(m_fraIPConfig, name, place);
    control->setText(text);
    return control;
}

QLineEdit *frmConfig::textBox(const char *name, const QRect &place)
{
    return namedControl<QLineEdit>(m_fraIPConfig, name, place);
}

QPushButton *frmConfig::button(const char *name, const QString &text, const QRect &place, void (frmConfig::*click)())
{
    auto *control = namedControl<QPushButton>(this, name, place);
    control->setText(text);
    connectGuarded(
        control, &QPushButton::clicked, this, kFormName, control->objectName() + QStringLiteral("_Click"), click);
    return control;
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
        m_txtHostName->setText(g_Host);
        m_txtSocketPort->setText(QString::number(g_Port));
        m_txtProxy->setText(g_ProxyConnectionName);
        if (g_ConnectThruProxy != 0 && g_ConnectThruProxy != 1)
            throw RuntimeError(RuntimeError::Kind::InvalidArgument,
                QStringLiteral("not a tick: ") + QString::number(g_ConnectThruProxy));
        m_chkProxy->setChecked(g_ConnectThruProxy == 1);
    });
}

void frmConfig::cmdOK_Click()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("cmdOK_Click"), [this] {
        g_Host = m_txtHostName->text();
        g_ConnectThruProxy = m_chkProxy->isChecked() ? 1 : 0;
        g_ProxyConnectionName = trimBlanks(m_txtProxy->text().toUpper());
        const std::optional<qint32> port = portNumber(m_txtSocketPort->text());
        if (!port) {
            g_Port = 0;
            MsgBox::Show(QStringLiteral("Port number is invalid!"), MsgBox::applicationTitle());
            m_txtSocketPort->setFocus();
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
