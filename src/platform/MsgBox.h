#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// Modal OK message boxes with the application's title, and the one place where the
// standard error texts are built. setPresenter() sends every box elsewhere instead of
// showing it (tests record them and answer at once).
class MsgBox
{
public:
    using Presenter = std::function<void(const QString &text, const QString &title)>;

    // Shows a modal box with an OK button; returns when the user presses OK.
    static void Show(const QString &text, const QString &title = QString());

    static QString applicationTitle();

    // True while a box shown through Show() is open (timers use it so that boxes never stack).
    static bool isOpen();

    // "Error Detected: Class = CAction, Sub = Act_LoginIniLoad()  " + "hh:mm:ss"
    static QString errorText(const QString &ownerKind, const QString &ownerName, const QString &procedure,
        const QString &procedureKind = QStringLiteral("Sub"));
    static QString classError(const QString &className, const QString &procedure);
    static QString formError(const QString &formName, const QString &procedure);
    static QString moduleError(const QString &procedure); // Modules = Global, Sub = ...
    static QString functionError(const QString &procedure); // Modules = Global, Function = ...

    // Show the standard error box of a procedure.
    static void ShowClassError(const QString &className, const QString &procedure);
    static void ShowFormError(const QString &formName, const QString &procedure);
    static void ShowModuleError(const QString &procedure);
    static void ShowFunctionError(const QString &procedure);

    static void setPresenter(Presenter presenter);
    static void resetPresenter();
};
