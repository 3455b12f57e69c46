/*
 * Sends each box either to a replaceable presenter function or to a plain-text QMessageBox
 * parented to the active window. It counts the open boxes, so isOpen() stays true while any box is
 * still up, nested ones included. All the error builders go through errorText, which stamps the
 * current clock time.
 */
#include "MsgBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/Clock.h"

namespace {

MsgBox::Presenter &presenter()
{
    // An empty presenter, the starting state, means the real Qt box is shown.
    static MsgBox::Presenter instance;
    return instance;
}

int &openCount()
{
    static int count = 0;
    return count;
}

void showWithQt(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText); // server text is never interpreted
    box.exec();
}

} // namespace

void MsgBox::Show(const QString &text, const QString &title)
{
    // An empty title falls back to the application title.
    const QString shownTitle = title.isEmpty() ? applicationTitle() : title;
    ++openCount();
    // The count drops in a destructor, so it is restored even when the presenter or exec throws.
    struct Closing
    {
        ~Closing() { --openCount(); }
    } closing;
    if (presenter())
        presenter()(text, shownTitle);
    else
        showWithQt(text, shownTitle);
}

QString MsgBox::applicationTitle()
{
    return QStringLiteral("Velmora");
}

bool MsgBox::isOpen()
{
    return openCount() > 0;
}

QString MsgBox::errorText(
    const QString &ownerKind, const QString &ownerName, const QString &procedure, const QString &procedureKind)
{
    // Example: errorText("Form", "frmMain", "Form_Load") gives "Error Detected: Form = frmMain,
    // Sub = Form_Load()  " and then the time, two spaces after the parentheses.
    return QStringLiteral("Error Detected: %1 = %2, %3 = %4()  %5")
        .arg(ownerKind, ownerName, procedureKind, procedure, Clock::now().toString(QStringLiteral("hh:mm:ss")));
}

QString MsgBox::classError(const QString &className, const QString &procedure)
{
    return errorText(QStringLiteral("Class"), className, procedure);
}

QString MsgBox::formError(const QString &formName, const QString &procedure)
{
    return errorText(QStringLiteral("Form"), formName, procedure);
}

QString MsgBox::moduleError(const QString &procedure)
{
    // Module procedures have no owner of their own, so the owner is always "Global" under the kind
    // "Modules".
    return errorText(QStringLiteral("Modules"), QStringLiteral("Global"), procedure);
}

QString MsgBox::functionError(const QString &procedure)
{
    return errorText(QStringLiteral("Modules"), QStringLiteral("Global"), procedure, QStringLiteral("Function"));
}

void MsgBox::ShowClassError(const QString &className, const QString &procedure)
{
    Show(classError(className, procedure));
}

void MsgBox::ShowFormError(const QString &formName, const QString &procedure)
{
    Show(formError(formName, procedure));
}

void MsgBox::ShowModuleError(const QString &procedure)
{
    Show(moduleError(procedure));
}

void MsgBox::ShowFunctionError(const QString &procedure)
{
    Show(functionError(procedure));
}

void MsgBox::setPresenter(Presenter p)
{
    presenter() = std::move(p);
}

void MsgBox::resetPresenter()
{
    // Emptying the function sends Show back to the Qt box.
    presenter() = nullptr;
}
