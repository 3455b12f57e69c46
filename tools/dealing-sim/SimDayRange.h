#pragma once

#include <QJsonObject>

// A contract's day high and low over the whole run. The client shows the high and low of
// the ask side from the rate list and those of the bid side from the ticks, so the server
// keeps one high and one low and sends each on both sides: neither moves back between the
// list and a tick, nor at a new logon.
namespace SimDayRange {

// The scenario's rate takes the highest of its two highs and the lowest of its two lows
// (a low of 0 or less is no low yet).
void settle(QJsonObject &rate);
// A new price widens the range where it lies outside it.
void widen(QJsonObject &rate, double bid, double ask);

} // namespace SimDayRange
