#pragma once
// The application object as Ferrymate sets it up before building its windows.

class QApplication;

namespace pf {

// Names the application "Ferrymate" (and sets no display name, which the
// window system would append to every caption), gives every form its
// Japanese font, and loads Qt's own Japanese translations whatever the
// desktop's language, so that the standard dialogs and menus (the save
// dialog, the text views' and scroll bars' context menus, the message boxes'
// buttons) speak Japanese like the rest of the program. Returns false when
// the translations are not installed; the program then runs with Qt's
// English texts in those places.
bool SetUpApplication(QApplication& application);

} // namespace pf
