// The change-of-password dialog, its request and the server's answer over the scripted socket.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "connection/MessageId.h"
#include "connection/frmChangePassword.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "core/Global.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/Timer.h"
#include "support/FakeWinsock.h"

namespace {

// Builds the 41-byte field that the change request carries for one password, to compare with what
// OK sends.
QByteArray digestField(const QString &password)
{
    // Digest of the password and one blank, upper-case hex, then the blank's place as NUL.
    return QCryptographicHash::hash((password + QLatin1Char(' ')).toLatin1(), QCryptographicHash::Sha1)
               .toHex()
               .toUpper()
        + QByteArray(1, '\0');
}

// A 101-byte result body: the status byte, then the message text, with the rest left NUL.
QByteArray resultBody(char status, const QByteArray &message)
{
    QByteArray body(101, '\0');
    body[0] = status;
    body.replace(1, message.size(), message);
    return body;
}

// Each test starts logged on as demo/demo123 over a connected scripted socket, with nothing
// recorded as sent.
class ChangePasswordTest : public MainWindowTest
{
protected:
    ChangePasswordTest()
    {
        startUp();
        logOn(QStringLiteral("demo"), QStringLiteral("demo123"));
        socket->simulateConnected();
        socket->clearSent();
    }

    // The menu entry is enabled first so the click opens the dialog, which is then taken from the
    // form registry.
    frmChangePassword &openDialog()
    {
        main->menus->setEnabled(QStringLiteral("mnuChangePassword"), true);
        main->menus->click(QStringLiteral("mnuChangePassword"));
        return forms.registry().get<frmChangePassword>();
    }

    // Fills all three boxes directly and clicks OK, so the handler sees exactly these strings.
    void type(frmChangePassword &dialog, const QString &oldPass, const QString &newPass, const QString &confirm)
    {
        dialog.txtOldPass->setText(oldPass);
        dialog.txtNewPass->setText(newPass);
        dialog.txtConfirmPass->setText(confirm);
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    }

    void receiveResult(char status, const QByteArray &message)
    {
        ByteWriter unit;
        // Frames the body under the ChangePasswordResult id with its length of 101 and feeds it in
        // as received data.
        unit.int16(static_cast<qint16>(MessageId::ChangePasswordResult)).int16(101).bytes(resultBody(status, message));
        socket->feed(unit.data());
    }

    QString sharedMessage()
    {
        const frmMsgbox *window = forms.registry().find<frmMsgbox>();
        // Gives an empty string when no shared message window is loaded, so a test can tell that
        // nothing was shown.
        return window ? window->txtMsg->Caption() : QString();
    }

    // The password field of the re-logon sent when the link opens again.
    QByteArray reLogonPassword()
    {
        // Closing and reopening the link makes the main window send its re-logon. The password
        // follows the 4-byte header and the 15-byte user field and is 10 bytes wide.
        socket->Close();
        socket->clearSent();
        socket->simulateConnected();
        const QByteArray unit = socket->sends().value(0);
        EXPECT_EQ(ByteReader(unit).uint16At(0), int(MessageId::ReLogonToServer));
        return unit.mid(4 + 15, 10);
    }
};

TEST_F(ChangePasswordTest, IncompleteOrMismatchedEntriesAreRefusedAndTheDialogStays)
{
    // Any empty box gives M170, and a mismatch gives M176. "Secret" against "secret" shows that
    // the comparison is case-sensitive.
    const struct
    {
        const char *oldPass, *newPass, *confirm, *word;
    } cases[] = {
        {"", "abc", "abc", "M170"},
        {"", "", "", "M170"},
        {"old", "", "xyz", "M170"}, // an empty box wins over a mismatch
        {"old", "Secret", "secret", "M176"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        frmChangePassword &dialog = openDialog();
        type(dialog, QLatin1String(c.oldPass), QLatin1String(c.newPass), QLatin1String(c.confirm));
        EXPECT_EQ(sharedMessage(), G_ReturnWords(QLatin1String(c.word)));
        // The dialog stays loaded with what was typed, and nothing is sent.
        ASSERT_TRUE(forms.registry().isLoaded<frmChangePassword>());
        EXPECT_EQ(dialog.txtNewPass->text(), QLatin1String(c.newPass)) << "what was typed stays";
        EXPECT_TRUE(socket->sends().isEmpty());
    }
}

TEST_F(ChangePasswordTest, OkSendsTheDigestsWithTheirBlankAndClosesTheDialog)
{
    const struct
    {
        const char *oldPass, *newPass;
    } cases[] = {{"demo12", "new456"}, {" same", " same"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.newPass);
        socket->clearSent();
        frmChangePassword &dialog = openDialog();
        type(dialog, QLatin1String(c.oldPass), QLatin1String(c.newPass), QLatin1String(c.newPass));

        ASSERT_EQ(socket->sends().size(), 1);
        // The body is the user name padded to 10 bytes, then the old and new digest fields. "
        // same" checks that a leading blank goes into the digest and that an unchanged password is
        // still sent.
        const QByteArray expectedBody = QByteArray("demo").leftJustified(10, '\0')
            + digestField(QLatin1String(c.oldPass)) + digestField(QLatin1String(c.newPass));
        // 0x0578 is the id, and 0x5C is the body length of 92, which is 10 + 41 + 41.
        EXPECT_EQ(socket->sends().first(),
            QByteArray::fromHex("7805"
                                "5c00")
                + expectedBody);
        EXPECT_FALSE(forms.registry().isLoaded<frmChangePassword>());
    }
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(ChangePasswordTest, TheLabelsFitTheirPlacesInEachLanguage)
{
    const QStringList codes = {"G172", "P173", "P174", "P175", "A055"};
    const QList<QStringList> languages = {
        {"Change Password", "Old Password", "New Password", "Confirm Password", "OK"},
        {u"修改密码"_qs, u"旧密码"_qs, u"新密码"_qs, u"确认新密码"_qs, u"确定"_qs},
        {u"更改密碼"_qs, u"舊密碼"_qs, u"新密碼"_qs, u"確認新密碼"_qs, u"確定"_qs},
    };
    for (const QStringList &words : languages) {
        SCOPED_TRACE(words.first().toStdString());
        // The word table is emptied and refilled with just the five codes. The dialog is unloaded
        // so that the next open builds its labels from these words.
        g_WordDict.RemoveAll();
        for (int i = 0; i < codes.size(); ++i)
            g_WordDict.Add(codes[i], words[i]);
        forms.registry().unload<frmChangePassword>();
        const frmChangePassword &dialog = openDialog();
        for (const char *name : {"lblTitle", "lblOldPass", "lblNewPass", "lblConfirmPass"}) {
            const auto *label = dialog.findChild<const PlainLabel *>(QLatin1String(name));
            ASSERT_NE(label, nullptr) << name;
            // The caption's pixel width must not exceed the label's width.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->Caption()), label->width())
                << name << " " << label->Caption().toStdString();
        }
    }
}

TEST_F(ChangePasswordTest, EachBoxTakesSixCharactersAtMost)
{
    frmChangePassword &dialog = openDialog();
    // Shown so that the key clicks reach the boxes as typing.
    dialog.Show();
    for (QLineEdit *box : {dialog.txtOldPass, dialog.txtNewPass, dialog.txtConfirmPass}) {
        // Seven characters are typed, and only six are kept.
        QTest::keyClicks(box, QStringLiteral("1234567"));
        EXPECT_EQ(box->text(), QStringLiteral("123456")) << box->objectName().toStdString();
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    }
}

TEST_F(ChangePasswordTest, OkWhileTheLinkIsDownShowsTheBuildersBoxAndStillCloses)
{
    socket->Close();
    type(openDialog(), QStringLiteral("demo12"), QStringLiteral("new456"), QStringLiteral("new456"));

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().startsWith(
        QStringLiteral("Error Detected: Class = CMsgSender, Sub = SendChangePasswordRequest()  ")));
    EXPECT_TRUE(socket->sends().isEmpty());
    EXPECT_FALSE(forms.registry().isLoaded<frmChangePassword>());
}

TEST_F(ChangePasswordTest, OnlyAConfirmedChangeBecomesThePasswordOfLaterReLogons)
{
    // Set so that the reopened link logs on with a re-logon, whose password field the test reads.
    g_HasLoggedOn = true;
    type(openDialog(), QStringLiteral("demo123"), QStringLiteral("new456"), QStringLiteral("new456"));
    EXPECT_EQ(reLogonPassword(), QByteArray("demo123").leftJustified(10, '\0')) << "not confirmed yet";

    // A lower-case 't' counts as a refusal: M126 and the message are shown, and re-logons keep the
    // old password.
    receiveResult('t', "Refused\0\0 ");
    EXPECT_EQ(sharedMessage(), G_ReturnWords(QStringLiteral("M126")) + QStringLiteral(" Refused"));
    EXPECT_EQ(reLogonPassword(), QByteArray("demo123").leftJustified(10, '\0'));

    type(openDialog(), QStringLiteral("demo123"), QStringLiteral("new456"), QStringLiteral("new456"));
    // 'T' confirms the change: M125 is shown, and later re-logons carry the new password padded to
    // 10 bytes.
    receiveResult('T', "Password changed");
    EXPECT_EQ(sharedMessage(), G_ReturnWords(QStringLiteral("M125")) + QStringLiteral(" Password changed"));
    EXPECT_EQ(reLogonPassword(), QByteArray("new456").leftJustified(10, '\0'));

    main->menus->setEnabled(QStringLiteral("mnuDisconnect"), true);
    main->menus->click(QStringLiteral("mnuDisconnect"));
    // Disconnect wipes both the current and the pending password.
    EXPECT_TRUE(g_Password.isEmpty());
    EXPECT_TRUE(g_NewPassword.isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList());
}

} // namespace
