#pragma once

#include <QString>

class COpenPosition;
class FlexGrid;
class frmViewAllOpenPos;

// The procedures of the blotters, reached as CAction::...
// They keep no state; each traps its errors with the standard box naming CAction.
struct BlotterActions
{
    // Removes row 1 while the grid has three rows or more: the heading and blank rows stay.
    static void Act_ClearGrid_All(FlexGrid &passGrid);

    // Open-position blotter: column widths, captions, headings and the heading map.
    static void Act_Init_ViewAllOpenPos(frmViewAllOpenPos &tmpForm);
    // Every position of g_OpenPositionsRS inserted at row 1, so the last one stands on top.
    static void Act_LoadAllOpenPosToGrid_ViewAllOpenPos(frmViewAllOpenPos &tmpForm);
    // Appends the position as one row of g_OpenPositionsRS, texts as received.
    static void Act_Add_ViewAllOpenPosToRS(const COpenPosition &passAllOpenPos);
    // Inserts the position as row 1 of the blotter's grid.
    static void Act_AddOneOpenPosToGrid_ViewAllOpenPos(
        frmViewAllOpenPos &tmpfrmViewAllOpenPos, const COpenPosition &tmpOpenPosition);
    // Removes the position whose cleaned reference equals the cleaned tmpRefNum from
    // g_OpenPositionsRS and its first row from the blotter's grid; a reference not held
    // changes nothing.
    static void Act_RemoveOpenPos_ViewAllOpenPos(const QString &tmpRefNum);
};
