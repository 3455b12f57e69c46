#pragma once

#include <functional>
#include <optional>
#include <span>

#include <QDateTime>
#include <QString>
#include <QStringList>

class FlexGrid;
class Form;
class QPushButton;
class RecordSet;

// What every blotter window shares: its built-in place and look, its place and size kept in
// Preference.ini, the three resize rules, the heading row, the texts of its cells and the
// insertion of a row on top. Sizes are twips.
class BlotterBase
{
public:
    // The place and size a window takes before Preference.ini is read. A window without a
    // built-in top keeps the one it has.
    struct Placement
    {
        int left = 0;
        std::optional<int> top;
        int width = 0;
        int height = 0;
    };

    // Load steps shared by the blotters: built-in place and size, the close box greyed (the
    // Close button hides instead), the Close button orange and the window icon. A missing icon
    // costs only the icon.
    static void prepareWindow(Form &window, QPushButton &btnClose, const Placement &builtIn);

    // The Close button's click: the window's entry in the main menu loses its tick and the
    // window hides (it stays loaded), under the event guard as "btnClose_Click".
    static void btnClose_Click(Form &window, const QString &menuEntry);

    // A: normal state only; grid and Close button follow the width less 125, the grid the
    //    height less 750 (wider than 125, higher than 750).
    // B: normal state only; wider than 7850 as A, else the window springs back to 7860 wide;
    //    the grid follows the height less 1350 (higher than 1350).
    // C: any state; the grid follows the height less 850 (higher than 850); widths stay.
    enum class ResizeRule { A, B, C };
    static void applyResizeRule(ResizeRule rule, Form &window, FlexGrid &grid, QPushButton &btnClose);

    // Puts the Close button across the top (255 high) and the grid from gridTop down, sized for
    // the window's built-in size as rule A or B would leave them.
    static void layOutControls(QPushButton &btnClose, FlexGrid &grid, int gridTop, const Placement &builtIn);

    // One width per column, from column 0.
    static void setColumnWidths(FlexGrid &grid, std::span<const int> twips);
    // Row 0 of every column: the word of the column's code in a comma-separated list (each
    // code trimmed), not bold, centred, size 9. Returns the heading texts in column order.
    static QStringList setHeadings(FlexGrid &grid, const QString &codeList);

    // Inserts an empty row at row 1 and writes the cells into it, from column 0.
    static void insertTopRow(FlexGrid &grid, const QStringList &cells);
    // Lists every row of the record set, first to last, each as if inserted at row 1, so the
    // last stands on top; repainting is held off meanwhile and given back however it ends.
    // An empty grid takes all its rows at once instead of moving every row once per record.
    static void listOnTop(
        FlexGrid &grid, RecordSet &records, const std::function<QStringList(const RecordSet &)> &cellsOf);

    // Cell texts.
    // Every NUL turned into a blank, then trimmed of blanks.
    static QString cleaned(const QString &text);
    // The rate in the price pattern of the (cleaned) contract: its decimal places, 4 when the
    // contract is not known; no thousands separator.
    static QString rateText(double rate, const QString &contractFx);
    // One decimal, no thousands separator: 1 -> "1.0".
    static QString lotsText(double lots);
    // "05/Jan/2010 14:03:07"; an empty text for no date.
    static QString dateTimeText(const QDateTime &value);
    // "05/Jan/2010"; an empty text for no date.
    static QString dateText(const QDateTime &value);
    // Server text quoted in a notice, cleaned: every NUL a blank, then trimmed of blanks.
    static QString noticeText(const QString &text);
    // A double in its shortest text of up to 15 significant digits: 1.0831, 0, 150.
    static QString numberText(double value);
};
