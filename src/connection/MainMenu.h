#pragma once

#include <QList>
#include <QString>

// One entry of the main window's menu: its control name, the top-level entry it sits
// under (empty for a top-level one), its design caption and the word code of its caption
// once a language is loaded.
struct MainMenuEntry
{
    QString name;
    QString parent;
    QString caption;
    QString word;
    bool hasSubEntries = false;
};

// The menu entries in menu order.
const QList<MainMenuEntry> &mainMenuEntries();
