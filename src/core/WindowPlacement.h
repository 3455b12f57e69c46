#pragma once

class Form;

// A window's place and size kept between runs in Preference.ini, in a section named after
// the window.
namespace WindowPlacement {

// Width, Height, Top and Left, each defaulting to the current value. A value that is not a
// whole number costs only its own key.
void restore(Form &window);

// Writes Width, Height, Top and Left. A minimised or maximised window writes the place and
// size it has when normal, so it never reopens as a sliver.
void save(const Form &window);

} // namespace WindowPlacement
