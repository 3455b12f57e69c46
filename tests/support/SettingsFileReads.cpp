/*
 * Counts settings-file reads by installing a read hook that tallies each file under its bare file
 * name, and removes the hook on destruction. settle back-dates a file's modification time by the
 * given seconds.
 */
#include "SettingsFileReads.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "platform/PrivateProfile.h"

SettingsFileReads::SettingsFileReads()
{
    PrivateProfile::setReadHook([this](const QString &file) { ++m_reads[QFileInfo(file).fileName()]; });
}

SettingsFileReads::~SettingsFileReads()
{
    PrivateProfile::setReadHook({});
}

void SettingsFileReads::settle(const QString &path, int secondsBack)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-secondsBack), QFileDevice::FileModificationTime));
}
