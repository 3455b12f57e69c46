/*
 * Builds and runs the order form: a window of price labels, three choice lists, validity options,
 * a lock check box, and entry boxes for lots, kilograms, rate and the stop leg's rate, all placed
 * from twips. The constructor only lays controls out. Form_Load sizes the window, sets the shared
 * open flag and l_AllowUpdate, and hides the kilogram and one-cancels-other fields. The lists'
 * choices and the submit button hand off to CAction procedures. An event filter catches focus loss
 * on the contract, lots and kilogram boxes and converts between lots and kilograms with the
 * contract's conversion factor.
 */
#include "dealing/frmAddOrder.h"

#include <cmath>

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/CAction.h"
#include "connection/SmallWindowStyle.h"
#include "core/CContractInfo.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "platform/ComboBox.h"
#include "platform/EventGuard.h"
#include "platform/NamedControl.h"
#include "platform/PlainLabel.h"
#include "platform/Twips.h"

namespace {

// The form's name: the Form base and every trapped or guarded handler report under it.
const QString kFormName = QStringLiteral("frmAddOrder");

// Point sizes shared by the captions, lists, entries and advice labels; only the Close button uses
// DefaultPoints.
constexpr double CaptionPoints = 12.75;
constexpr double ListPoints = 11.25;
constexpr double EntryPoints = 12;
constexpr double AdvicePoints = 11.25;
constexpr double DefaultPoints = 8.25;

// Rounds half to even at `places` decimals, as the lots and kilogram entries are rounded.
double roundHalfEven(double value, int places)
{
    // nearbyint follows the current rounding mode, to nearest with ties to even by default.
    // Example: 0.125 at 2 places scales to exactly 12.5, which rounds to 12, giving 0.12.
    const double scale = std::pow(10.0, places);
    return std::nearbyint(value * scale) / scale;
}

// The value of an entry the user typed, or nothing when it holds no number.
std::optional<double> typedNumber(const QLineEdit &entry)
{
    // Blanks are trimmed first, so a box holding only spaces counts as empty; plainNumberValue
    // then decides whether the rest is a number.
    const QString text = trimBlanks(entry.text());
    if (text.isEmpty())
        return std::nullopt;
    return plainNumberValue(text);
}

} // namespace

// Each control is made by a helper that names it, parents it to its frame and places it from
// twips; the lists also wire their click procedures here.
frmAddOrder::frmAddOrder()
    : Form(kFormName)
    , fraOrder(frame(this, "fraOrder", Twips::toPixels(0, 0, 7335, 4420)))
    , lblTrade(
          namedLabel(fraOrder, "lblTrade", Twips::toPixels(15, 90, 7290, 375), SmallWindowStyle::arial(14.25, true)))
    , lblBid(namedLabel(fraOrder, "lblBid", Twips::toPixels(600, 645, 2295, 495), SmallWindowStyle::arial(18, true)))
    , lblContractDis(namedLabel(
          fraOrder, "lblContractDis", Twips::toPixels(3000, 720, 1215, 375), SmallWindowStyle::arial(12, true)))
    , lblAsk(namedLabel(fraOrder, "lblAsk", Twips::toPixels(4320, 645, 2295, 495), SmallWindowStyle::arial(18, true)))
    , fraChoice(frame(fraOrder, "fraChoice", Twips::toPixels(120, 1200, 7095, 1695)))
    , lblContractCode(namedLabel(fraChoice, "lblContractCode", Twips::toPixels(120, 240, 1935, 375),
          SmallWindowStyle::arial(CaptionPoints, true)))
    , comboContract(
          list(fraChoice, "comboContract", Twips::toPixels(2160, 195, 1815, 390), &frmAddOrder::comboContract_Click))
    , lblOrderType(namedLabel(fraChoice, "lblOrderType", Twips::toPixels(120, 720, 1935, 375),
          SmallWindowStyle::arial(CaptionPoints, true)))
    , comboOrderType(
          list(fraChoice, "comboOrderType", Twips::toPixels(2160, 680, 1815, 390), &frmAddOrder::comboOrderType_Click))
    , lblBuySell(namedLabel(
          fraChoice, "lblBuySell", Twips::toPixels(120, 1200, 1935, 375), SmallWindowStyle::arial(CaptionPoints, true)))
    , comboBuySell(
          list(fraChoice, "comboBuySell", Twips::toPixels(2160, 1150, 1815, 390), &frmAddOrder::comboBuySell_Click))
    , optDO(option("optDO", 4320, 240))
    , optGTF(option("optGTF", 4320, 600))
    , optGTC(option("optGTC", 4320, 960))
    , optGTNYC(option("optGTNYC", 4320, 1320))
    , chkLockOrder(new QCheckBox(fraChoice))
    , lblMessage(namedLabel(
          fraOrder, "lblMessage", Twips::toPixels(360, 2875, 4215, 345), SmallWindowStyle::arial(11.25, true)))
    // The default size: the Close button has none of its own, and at 220 twips high a larger
    // Chinese caption loses its top and bottom.
    , btnClose(namedButton(this, kFormName, fraOrder, "btnClose", Twips::toPixels(4660, 2940, 2535, 220),
          &frmAddOrder::btnClose_Click, SmallWindowStyle::arial(DefaultPoints, true)))
    , fraEntry(frame(fraOrder, "fraEntry", Twips::toPixels(120, 3120, 7095, 1215)))
    , lblLots(namedLabel(
          fraEntry, "lblLots", Twips::toPixels(120, 240, 915, 315), SmallWindowStyle::arial(CaptionPoints, true)))
    , txtLots(entry(fraEntry, "txtLots", Twips::toPixels(1080, 240, 1095, 315)))
    , lblRate(namedLabel(
          fraEntry, "lblRate", Twips::toPixels(2400, 240, 720, 315), SmallWindowStyle::arial(CaptionPoints, true)))
    , txtRate(entry(fraEntry, "txtRate", Twips::toPixels(3120, 240, 1575, 375)))
    , lblComparisionAction(namedLabel(fraEntry, "lblComparisionAction", Twips::toPixels(4800, 240, 240, 315),
          SmallWindowStyle::arial(AdvicePoints, true)))
    , lblAdviceRate(namedLabel(fraEntry, "lblAdviceRate", Twips::toPixels(5040, 240, 1440, 315),
          SmallWindowStyle::arial(AdvicePoints, true)))
    , lblAskBid(namedLabel(
          fraEntry, "lblAskBid", Twips::toPixels(6480, 240, 600, 315), SmallWindowStyle::arial(AdvicePoints, true)))
    , lblocoRate(namedLabel(
          fraEntry, "lblocoRate", Twips::toPixels(120, 720, 2835, 315), SmallWindowStyle::arial(CaptionPoints, true)))
    , txtocoRate(entry(fraEntry, "txtocoRate", Twips::toPixels(3000, 720, 1575, 375)))
    , lblComparisionOCOAction(namedLabel(fraEntry, "lblComparisionOCOAction", Twips::toPixels(4680, 720, 240, 315),
          SmallWindowStyle::arial(AdvicePoints, true)))
    , lblAdviceOCORate(namedLabel(fraEntry, "lblAdviceOCORate", Twips::toPixels(4920, 720, 840, 315),
          SmallWindowStyle::arial(AdvicePoints, true)))
    , lblOCOAskBid(namedLabel(
          fraEntry, "lblOCOAskBid", Twips::toPixels(5760, 720, 480, 315), SmallWindowStyle::arial(AdvicePoints, true)))
    , lblKg(namedLabel(
          fraEntry, "lblKg", Twips::toPixels(120, 720, 915, 315), SmallWindowStyle::arial(CaptionPoints, true)))
    , txtKg(entry(fraEntry, "txtKg", Twips::toPixels(1080, 720, 1095, 315)))
    , btnSubmit(namedButton(this, kFormName, fraEntry, "btnSubmit", Twips::toPixels(6240, 680, 735, 495),
          &frmAddOrder::btnSubmit_Click, SmallWindowStyle::arial(9.75, true)))
{
    // The window offers neither minimize nor maximize; Form_Load fixes the border as well.
    setMinButton(false);
    setMaxButton(false);

    lblTrade->setAlignment(Qt::AlignCenter);
    // The banner label takes inverted palette colours: the window's text colour as background and
    // the highlighted-text colour as foreground.
    SmallWindowStyle::setBackColor(*lblTrade, palette().color(QPalette::WindowText));
    SmallWindowStyle::setForeColor(*lblTrade, palette().color(QPalette::HighlightedText));
    for (PlainLabel *price : {lblBid, lblAsk, lblContractDis}) {
        price->setAlignment(Qt::AlignCenter);
        price->setFrameShape(QFrame::Box);
    }
    for (PlainLabel *price : {lblBid, lblAsk}) {
        SmallWindowStyle::setBackColor(*price, palette().color(QPalette::Base));
        SmallWindowStyle::setForeColor(*price, palette().color(QPalette::Text));
    }
    // Yellow on red marks the contract shown between the two prices; the message line is red text.
    SmallWindowStyle::setBackColor(*lblContractDis, QColor(255, 0, 0));
    SmallWindowStyle::setForeColor(*lblContractDis, QColor(255, 255, 0));
    SmallWindowStyle::setForeColor(*lblMessage, QColor(255, 0, 0));
    // The message line and the Close button reach into the entry group below them: in front
    // of it, so its box hides neither the message's descenders nor the button's caption.
    lblMessage->raise();
    btnClose->raise();

    // The check box is the only control not made by a helper, so its name, place and font are set
    // here.
    chkLockOrder->setObjectName(QStringLiteral("chkLockOrder"));
    chkLockOrder->setGeometry(Twips::toPixels(4320, 1270, 2655, 315));
    chkLockOrder->setFont(SmallWindowStyle::arial(CaptionPoints, true));
    // The submit button is made with 9.75-point text and is raised here to the caption size.
    btnSubmit->setFont(SmallWindowStyle::arial(CaptionPoints, true));

    // The form filters these three controls' events, so their focus loss reaches the LostFocus
    // handlers through eventFilter.
    for (QWidget *focusWatched :
        {static_cast<QWidget *>(comboContract), static_cast<QWidget *>(txtLots), static_cast<QWidget *>(txtKg)})
        focusWatched->installEventFilter(this);
}

QFrame *frmAddOrder::frame(QWidget *parent, const char *name, const QRect &place)
{
    auto *group = namedControl<QFrame>(parent, name, place);
    group->setFrameShape(QFrame::Box);
    group->setFrameShadow(QFrame::Sunken);
    return group;
}

ComboBox *frmAddOrder::list(QWidget *parent, const char *name, const QRect &place, void (frmAddOrder::*click)())
{
    auto *control = namedControl<ComboBox>(parent, name, place);
    control->setFont(SmallWindowStyle::arial(ListPoints, true));
    // Direct connection: a choice made in code has run its procedure when the setter returns.
    connectGuarded(control, &ComboBox::Click, this, kFormName, control->objectName() + QStringLiteral("_Click"), click,
        Qt::DirectConnection);
    return control;
}

QLineEdit *frmAddOrder::entry(QWidget *parent, const char *name, const QRect &place)
{
    auto *box = namedControl<QLineEdit>(parent, name, place);
    box->setFont(SmallWindowStyle::arial(EntryPoints, true));
    return box;
}

QRadioButton *frmAddOrder::option(const char *name, int left, int top)
{
    // All four validity options share one column, width and height inside fraChoice; only the top
    // varies, 360 twips apart.
    auto *control = namedControl<QRadioButton>(fraChoice, name, Twips::toPixels(left, top, 2655, 315));
    control->setFont(SmallWindowStyle::arial(CaptionPoints, true));
    return control;
}

void frmAddOrder::Form_Load()
{
    // An error inside the load is caught and reported under the form's name instead of escaping.
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Load"), [this] {
        // Set once the window sits in its frame, so the frame, not the form, takes the fixed size.
        setBorderStyle(FormBorderStyle::FixedSingle);
        setWidth(7470);
        setHeight(4845);
        setLeft(1000);
        setTop(1000);
        g_AddOrderOpen = true;
        SmallWindowStyle::paintOrange(*btnClose);
        // The first validity option starts chosen.
        optDO->setChecked(true);
        l_AllowUpdate = QStringLiteral("S");
        setCaptions();
        ProgramIcon::setOn(*this);
        // The kilogram pair, two of the validity options and the stop leg's rate pair start
        // hidden; nothing in this form shows them again.
        lblKg->setVisible(false);
        txtKg->setVisible(false);
        optGTNYC->setVisible(false);
        optGTC->setVisible(false);
        lblocoRate->setVisible(false);
        txtocoRate->setVisible(false);
    });
}

void frmAddOrder::setCaptions()
{
    // The window title and the banner share one word lookup; the two rate captions get a colon
    // appended.
    const QString title = G_ReturnWords(QStringLiteral("G110"));
    setCaption(title);
    lblTrade->setCaption(title);
    lblContractCode->setCaption(G_ReturnWords(QStringLiteral("A047")));
    lblOrderType->setCaption(G_ReturnWords(QStringLiteral("A048")));
    lblBuySell->setCaption(G_ReturnWords(QStringLiteral("A049")));
    optDO->setText(G_ReturnWords(QStringLiteral("A050")));
    optGTF->setText(G_ReturnWords(QStringLiteral("A051")));
    optGTC->setText(G_ReturnWords(QStringLiteral("A052")));
    optGTNYC->setText(G_ReturnWords(QStringLiteral("A220")));
    chkLockOrder->setText(G_ReturnWords(QStringLiteral("A053")));
    btnClose->setText(G_ReturnWords(QStringLiteral("A045")));
    lblLots->setCaption(G_ReturnWords(QStringLiteral("A041")));
    lblRate->setCaption(G_ReturnWords(QStringLiteral("A054")) + QLatin1Char(':'));
    lblocoRate->setCaption(G_ReturnWords(QStringLiteral("A115")) + QLatin1Char(':'));
    lblKg->setCaption(G_ReturnWords(QStringLiteral("A218")));
    btnSubmit->setText(G_ReturnWords(QStringLiteral("A055")));
}

void frmAddOrder::Form_Unload()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Unload"), [this] {
        // Undoes what Form_Load set: the open flag goes false and l_AllowUpdate returns to "S".
        g_AddOrderOpen = false;
        l_AllowUpdate = QStringLiteral("S");
    });
}

void frmAddOrder::btnClose_Click()
{
    Unload();
}

void frmAddOrder::btnSubmit_Click()
{
    // The press does no checking here: Act_CheckErrorSend_AddOrder validates, sends, and decides
    // whether the form closes.
    CAction::Act_CheckErrorSend_AddOrder();
}

void frmAddOrder::comboContract_Click()
{
    // Each list choice passes straight to its CAction procedure, which ends with the advice
    // refresh.
    CAction::Act_comboContractClick_AddOrder();
}

void frmAddOrder::comboOrderType_Click()
{
    CAction::Act_comboOrderTypeClick_AddOrder();
}

void frmAddOrder::comboBuySell_Click()
{
    CAction::Act_comboBuySellClick_AddOrder();
}

void frmAddOrder::comboContract_LostFocus()
{
    // A code the dictionary lacks leaves l_ConvRate as it was, so later conversions keep the
    // previous contract's factor.
    const QString code = cleanKey(comboContract->Text());
    if (const auto *contract = g_ContractDict.find(code))
        l_ConvRate = (*contract)->ConvFactor();
}

void frmAddOrder::txtLots_LostFocus()
{
    // A lots text that is no number converts nothing and stays as typed.
    const std::optional<double> lots = typedNumber(*txtLots);
    // A zero or negative factor, or lots that are no number, leave the kilogram box untouched.
    // Example: 10 lots at a factor of 4 give 2.5 kilograms, rounded to 5 decimals.
    if (l_ConvRate > 0 && lots)
        txtKg->setText(DecimalFormat::plain(roundHalfEven(*lots / l_ConvRate, 5)));
}

void frmAddOrder::txtKg_LostFocus()
{
    const std::optional<double> kilograms = typedNumber(*txtKg);
    // The inverse conversion, rounded to 3 decimals: 2.5 kilograms at a factor of 4 give 10 lots.
    if (l_ConvRate > 0 && kilograms)
        txtLots->setText(DecimalFormat::plain(roundHalfEven(*kilograms * l_ConvRate, 3)));
}

bool frmAddOrder::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus loss is handled here, and each handler runs under guardEvent with its own name,
    // so an error is reported for that event.
    if (event->type() == QEvent::FocusOut) {
        if (watched == comboContract)
            guardEvent(OwnerKind::Form, kFormName, QStringLiteral("comboContract_LostFocus"),
                [this] { comboContract_LostFocus(); });
        else if (watched == txtLots)
            guardEvent(
                OwnerKind::Form, kFormName, QStringLiteral("txtLots_LostFocus"), [this] { txtLots_LostFocus(); });
        else if (watched == txtKg)
            guardEvent(OwnerKind::Form, kFormName, QStringLiteral("txtKg_LostFocus"), [this] { txtKg_LostFocus(); });
    }
    // Every event, focus loss included, still goes on to Form's own filter, whose answer decides
    // whether it is stopped.
    return Form::eventFilter(watched, event);
}
