#include "core/clsIniFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/Global.h"
#include "platform/MsgBox.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"

namespace {

// "velmora tool" -> "Velmora Tool": each word's first letter upper case, the rest lower.
QString properCase(const QString &text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar &c : result) {
        if (wordStart)
            c = c.toUpper();
        wordStart = c == QLatin1Char(' ');
    }
    return result;
}

} // namespace

clsIniFile::clsIniFile()
    : m_SectionName(QStringLiteral("General"))
{
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (!trimBlanks(executable).isEmpty())
        m_FullPath = ProgramFolder::file(properCase(executable) + QStringLiteral(".ini"));
}

void clsIniFile::setFullPath(const QString &NewPath)
{
    m_FullPath = NewPath;
    m_sectionSet = !trimBlanks(m_SectionName).isEmpty();
}

void clsIniFile::setSectionName(const QString &SetSection)
{
    m_SectionName = SetSection;
    m_sectionSet = !trimBlanks(SetSection).isEmpty();
}

QString clsIniFile::GetString(const QString &EntryName, const QString &DefaultStr) const
{
    if (!m_sectionSet) {
        ShowNotRegistered();
        return QString();
    }
    return PrivateProfile::getString(m_FullPath, m_SectionName, EntryName, DefaultStr);
}

qint16 clsIniFile::PutString(const QString &EntryName, const QString &StrValue) const
{
    if (!m_sectionSet) {
        ShowNotRegistered();
        return 0;
    }
    return PrivateProfile::putString(m_FullPath, m_SectionName, EntryName, StrValue) ? 1 : 0;
}

void clsIniFile::ShowNotRegistered() const
{
    MsgBox::Show(
        QStringLiteral("[Section] and FileName Not Registered in Private.Ini!"), QStringLiteral("IniFile Logic Error"));
}
