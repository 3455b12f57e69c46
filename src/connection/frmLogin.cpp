/*
 * Builds the logon dialog in code: brand pictures drawn with QPainter, caption labels, the name
 * and password boxes, the language and site radio buttons, and a logon timer. Form_Load fills the
 * user name and ticks the site from g_ConnectSite. OK, by button or Enter, checks that the name
 * can be encoded in the chosen language and loads the site's connection values. It then sets the
 * language, starts the connection and the logon timer, keeps the name and password, and hides the
 * dialog. The timer's single tick reports a logon that has not arrived and closes the socket. Menu
 * changes need frmMain::instance to exist.
 */
#include "connection/frmLogin.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "app/CAction.h"
#include "connection/CMsgSender.h"
#include "connection/LoginSettings.h"
#include "connection/MainSocket.h"
#include "connection/SmallWindowStyle.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "platform/EventGuard.h"
#include "platform/FontSubstitutes.h"
#include "platform/MenuRegistry.h"
#include "platform/MsgBox.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/SocketControl.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

namespace {

const QString kFormName = QStringLiteral("frmLogin");
constexpr int kLogonTimeOut = 30000;
constexpr int kWidthTwips = 15250;
constexpr int kHeightTwips = 9980;

// Every menu change of this dialog goes through here, so a click with no main window throws into
// trapErrors instead of using a null pointer.
MenuRegistry &mainMenus()
{
    frmMain *main = frmMain::instance();
    if (!main)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("no main window"));
    return *main->menus;
}

// The firm's logon picture: drawn here, so the dialog needs no picture file.
QPixmap brandPicture(const QSize &size)
{
    // The text takes a quarter of the picture's height and is centred in the area above its bottom
    // fifth. For a 400-pixel-high label, the letters are 100 pixels high and centred in the top
    // 320 pixels.
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0, QColor(10, 30, 80));
    ground.setColorAt(1, QColor(0, 110, 130));
    painter.fillRect(picture.rect(), ground);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(size.height() / 4);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(picture.rect().adjusted(0, 0, 0, -size.height() / 5), Qt::AlignCenter, QStringLiteral("ZORVANE"));
    return picture;
}

QPixmap brandLinePicture(const QSize &size)
{
    // The ground is transparent, so this picture can lie over the brand picture in the same place
    // and only its line of text shows. The text is a tenth of the height and centred in the lower
    // two-thirds.
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(255, 210, 0));
    QFont line(QStringLiteral("Arial"));
    line.setPixelSize(size.height() / 10);
    painter.setFont(line);
    painter.drawText(picture.rect().adjusted(0, size.height() / 3, 0, 0), Qt::AlignCenter,
        QStringLiteral("Velmora FX Dealing Platform"));
    return picture;
}

} // namespace

frmLogin::frmLogin()
    : Form(kFormName)
{
    setCaption(QStringLiteral("Login"));
    setControlBox(false);
    buildPictures();
    buildControls();
}

QLabel *frmLogin::picture(const char *name, int left, int top, int width, int height, QWidget *parent)
{
    return namedControl<QLabel>(parent ? parent : this, name, Twips::toPixels(left, top, width, height));
}

void frmLogin::buildPictures()
{
    // Brands of other firms stay hidden; they are kept as the named controls they are.
    picture("imgOrbisalFX", 2760, 360, 9555, 3390);
    picture("imgOrbisalBU", 2760, 480, 9555, 3390);
    picture("imgHalvern", 2760, 1680, 9555, 1020);
    picture("imgStenwick", 2760, 720, 9555, 3390);
    picture("imgZorvaneDemo", 4080, 1320, 6885, 2250);
    picture("imgZorvaneDemoDisclaimar", 3240, 6120, 9345, 1425);
    // imgZorvaneFX is made after imgZorvane with the same place, so as the later sibling it is
    // stacked on top of it.
    QLabel *brand = picture("imgZorvane", 2760, 240, 9555, 3990);
    brand->setPixmap(brandPicture(brand->size()));
    QLabel *brandLine = picture("imgZorvaneFX", 2760, 240, 9555, 3990);
    brandLine->setPixmap(brandLinePicture(brandLine->size()));

    // The labels of the boxes and languages are pictures, the same in every language.
    const struct
    {
        const char *name;
        QRect place;
        QString text;
    } captions[] = {
        {"ImageLogon", Twips::toPixels(4440, 4320, 2115, 450), QStringLiteral("User Name")},
        {"ImagePwd", Twips::toPixels(4440, 4800, 2130, 495), QStringLiteral("Password")},
        {"ImageEng", Twips::toPixels(9840, 4320, 1095, 360), QStringLiteral("English")},
        {"ImageSimChi", Twips::toPixels(9840, 4800, 1140, 390), QStringLiteral("简体中文")},
        {"ImageTradChi", Twips::toPixels(9840, 5280, 1155, 405), QStringLiteral("繁體中文")},
    };
    // Each caption is a plain label parented to the dialog and right-aligned, so its text ends
    // just left of the box or button beside it.
    for (const auto &caption : captions) {
        auto *label = new QLabel(caption.text, this);
        label->setObjectName(QLatin1String(caption.name));
        label->setGeometry(caption.place);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(SmallWindowStyle::arial(10, true));
    }
}

void frmLogin::buildControls()
{
    txtUserName = namedControl<QLineEdit>(this, "txtUserName", Twips::toPixels(6840, 4320, 1605, 345));

    txtPassword = namedControl<QLineEdit>(this, "txtPassword", Twips::toPixels(6840, 4920, 1605, 345));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::toPixels(5160, 5520, 1380, 322));
    connectGuarded(
        cmdOK, &QPushButton::clicked, this, kFormName, QStringLiteral("cmdOK_Click"), &frmLogin::cmdOK_Click);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Twips::toPixels(7080, 5520, 1380, 322));
    connectGuarded(cmdCancel, &QPushButton::clicked, this, kFormName, QStringLiteral("cmdCancel_Click"),
        &frmLogin::cmdCancel_Click);

    fraLoginType = namedControl<QFrame>(this, "fraLoginType", Twips::toPixels(11160, 4320, 278, 1290));
    optEng = namedControl<QRadioButton>(fraLoginType, "optEng", Twips::toPixels(30, 0, 975, 375));
    optEng->setChecked(true); // every run starts in English
    optChi = namedControl<QRadioButton>(fraLoginType, "optChi", Twips::toPixels(30, 450, 255, 375));
    optTB = namedControl<QRadioButton>(fraLoginType, "optTB", Twips::toPixels(30, 975, 255, 255));

    fraConnect = namedControl<QFrame>(this, "fraConnect", Twips::toPixels(13200, 4440, 255, 975));
    opProduct = namedControl<QRadioButton>(fraConnect, "opProduct", Twips::toPixels(0, 0, 255, 315));
    // Production is the default here; Form_Load then sets both site buttons from g_ConnectSite.
    opProduct->setChecked(true);
    opDemo = namedControl<QRadioButton>(fraConnect, "opDemo", Twips::toPixels(0, 460, 495, 255));

    const QFont siteFont = SmallWindowStyle::arial(12, true);
    lbl_production = new QLabel(QStringLiteral("Production"), this);
    lbl_production->setObjectName(QStringLiteral("lbl_production"));
    lbl_production->setGeometry(Twips::toPixels(11520, 4440, 1455, 375));
    lbl_production->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_production->setFont(siteFont);
    lbl_demo = new QLabel(QStringLiteral("Demo"), this);
    lbl_demo->setObjectName(QStringLiteral("lbl_demo"));
    lbl_demo->setGeometry(Twips::toPixels(12000, 4920, 975, 375));
    lbl_demo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_demo->setFont(siteFont);

    // Each of these controls gets this dialog as its event filter, so its key presses reach
    // handleKey before the control handles them.
    for (QWidget *control : {static_cast<QWidget *>(txtUserName), static_cast<QWidget *>(txtPassword),
             static_cast<QWidget *>(cmdOK), static_cast<QWidget *>(cmdCancel), static_cast<QWidget *>(optEng),
             static_cast<QWidget *>(optChi), static_cast<QWidget *>(optTB)}) {
        control->setFont(FontSubstitutes::windowsDefault());
        watchKeys(control);
    }

    // The timer waits kLogonTimeOut, 30000 ms. It stays off until okAction has started the
    // connection and enables it.
    TmrLogin = new Timer(this);
    TmrLogin->setObjectName(QStringLiteral("TmrLogin"));
    TmrLogin->setOwner(OwnerKind::Form, kFormName, QStringLiteral("TmrLogin_Timer"));
    TmrLogin->onTick([this] { TmrLogin_Timer(); });
    TmrLogin->setInterval(kLogonTimeOut);
    TmrLogin->setEnabled(false);
}

void frmLogin::watchKeys(QWidget *control)
{
    control->installEventFilter(this);
}

void frmLogin::Form_Load()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Load"), [this] {
        // Set once the window sits in its frame, so the frame, not the form, takes the fixed size.
        setBorderStyle(FormBorderStyle::None);
        setWidth(kWidthTwips);
        setHeight(kHeightTwips);
        setLeft(0);
        setTop(0);
        // g_ClientCode, which okAction sets on each logon, fills the name box.
        txtUserName->setText(g_ClientCode);
        // The site comes from login.txt alone: the user never sees or changes it.
        for (const char *name : {"imgStenwick", "imgZorvane", "imgZorvaneDemo", "imgOrbisalFX", "imgOrbisalBU",
                 "imgHalvern", "imgZorvaneFX", "imgZorvaneDemoDisclaimar"})
            findChild<QLabel *>(QLatin1String(name))->hide();
        lbl_production->hide();
        lbl_demo->hide();
        fraConnect->hide();
        findChild<QLabel *>(QStringLiteral("imgZorvane"))->show();
        findChild<QLabel *>(QStringLiteral("imgZorvaneFX"))->show();
        // Any value other than "P", an empty one included, ticks the demo button.
        const bool production = g_ConnectSite == QLatin1String("P");
        opProduct->setChecked(production);
        opDemo->setChecked(!production);
    });
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the watched controls are taken here. A key that handleKey takes returns
    // true and so never reaches the control, and every other event goes on to Form::eventFilter.
    if (event->type() == QEvent::KeyPress && watched != this) {
        if (handleKey(*static_cast<QKeyEvent *>(event)))
            return true;
    }
    return Form::eventFilter(watched, event);
}

void frmLogin::keyPressEvent(QKeyEvent *event)
{
    // A key on the dialog itself that handleKey does not take goes on to the form's usual
    // handling.
    if (!handleKey(*event))
        Form::keyPressEvent(event);
}

// The dialog sees every key before its controls: Enter runs the OK action once, Escape Cancel.
bool frmLogin::handleKey(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // Enter goes through Form_KeyPress with code 13, so it takes the same path, and the same
        // trapErrors, as a typed carriage return.
        Form_KeyPress(13);
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return true;
    }
    return false;
}

void frmLogin::Form_KeyPress(qint16 KeyAscii)
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_KeyPress"), [this, KeyAscii] {
        if (KeyAscii == 13)
            cmdOK_Click();
    });
}

void frmLogin::cmdCancel_Click()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("cmdCancel_Click"), [this] {
        // Login is unticked and the logon timer stopped, so a hidden dialog leaves no time-out
        // running.
        mainMenus().setChecked(QStringLiteral("mnuLogin"), false);
        TmrLogin->setEnabled(false);
        Hide();
    });
}

void frmLogin::cmdOK_Click()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("cmdOK_Click"), [this] { okAction(); });
}

void frmLogin::okAction()
{
    // The buttons are read in order: optTB checked gives "T", otherwise optChi gives "S",
    // otherwise "E". With optEng ticked the code is therefore "E".
    const QString languageCode = optTB->isChecked() ? QStringLiteral("T")
        : optChi->isChecked()                       ? QStringLiteral("S")
                                                    : QStringLiteral("E");
    const QString userName = trimBlanks(txtUserName->text());
    // This check comes before any menu or global is changed, so a refused name leaves the dialog
    // and the link as they were.
    if (!AnsiCodec::canEncode(userName, languageCode)) {
        // It would be stored and sent with substitute bytes in place of the letters it lacks.
        MsgBox::Show(QStringLiteral("The user name cannot be written in the language chosen. Please choose the "
                                    "language of the user name."),
            QStringLiteral("Velmora"));
        return;
    }

    MenuRegistry &menus = mainMenus();
    // Login is unticked and disabled, and Disconnect enabled, before connecting; the blank-host
    // case below puts all three back.
    menus.setChecked(QStringLiteral("mnuLogin"), false);
    menus.setEnabled(QStringLiteral("mnuLogin"), false);
    menus.setEnabled(QStringLiteral("mnuDisconnect"), true);

    // With neither site button ticked, g_ConnectSite keeps its value.
    if (opProduct->isChecked())
        g_ConnectSite = QStringLiteral("P");
    else if (opDemo->isChecked())
        g_ConnectSite = QStringLiteral("D");
    // No address is built into the program: both sites are settings of login.txt.
    const bool production = g_ConnectSite == QLatin1String("P");
    const QString section = production ? LoginSettings::productionSection() : LoginSettings::demoSection();
    // The site's section of login.txt, with that site's default values passed along, sets g_Host
    // and the other connection values, and g_Host is checked just below.
    LoginSettings::loadConnectionValues(
        section, production ? LoginSettings::productionDefaults() : LoginSettings::demoDefaults());
    if (trimBlanks(g_Host).isEmpty()) {
        // Nothing to connect to: say which setting is missing now, not after the logon time-out.
        // The dialog stays up, so Login is ticked again as it is whenever the dialog shows.
        menus.setChecked(QStringLiteral("mnuLogin"), true);
        menus.setEnabled(QStringLiteral("mnuLogin"), true);
        menus.setEnabled(QStringLiteral("mnuDisconnect"), false);
        // An unreadable login.txt is the reason, not a missing setting.
        MsgBox::Show(LoginSettings::isUnreadable()
                ? LoginSettings::unreadableText()
                : QStringLiteral("No server is set for this site: enter its address as Host= in section [%1] "
                                 "of login.txt beside the program.")
                      .arg(section),
            QStringLiteral("Velmora"));
        return;
    }

    // The language is fixed only after the host check, so a blank host leaves g_LanguageCode as it
    // was. The encoder is set from it before the word file is read and before the name is written.
    g_LanguageCode = languageCode;
    AnsiCodec::setLanguage(g_LanguageCode);
    // The chosen site is written to section ConnectSite, key Last.
    LoginSettings::write(QStringLiteral("ConnectSite"), QStringLiteral("Last"), g_ConnectSite);

    CAction::Act_CheckLang_frmLogin(*this);
    CAction::Act_ReadFile_Lang(ProgramFolder::file(QStringLiteral("lang/") + g_WordFileName));

    // The connection is started before the timer, and the timer's tick learns through g_LoggedOn
    // whether the logon arrived.
    CMsgSender().ConnectToServer();
    LoginSettings::writeUserName(userName, g_LanguageCode);
    TmrLogin->setEnabled(true);
    // Kept in memory only, for the re-logon after a lost link.
    g_ClientCode = userName;
    // The password is trimmed like the name, and only the trimmed text is kept.
    g_Password = trimBlanks(txtPassword->text());

    // The title is built after Act_ReadFile_Lang has read the chosen language's word file, so C189
    // is looked up there. With no main window, the title is left alone.
    if (frmMain *main = frmMain::instance())
        main->setWindowTitle(G_ReturnWords(QStringLiteral("C189")) + QLatin1Char(' ') + frmMain::versionText());
    Hide();
}

void frmLogin::TmrLogin_Timer()
{
    // One tick only: stopped first, so a failure below never repeats the message.
    TmrLogin->setEnabled(false);
    // A logon already done ends the tick quietly.
    if (g_LoggedOn)
        return;
    MsgBox::Show(
        QStringLiteral("Server cannot be connected right now, please try again later."), QStringLiteral("Velmora"));
    // The socket is closed only if MainSocket holds one.
    if (SocketControl *socket = MainSocket::get())
        socket->Close();
}
