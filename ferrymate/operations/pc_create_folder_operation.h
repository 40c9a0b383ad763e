#pragma once
// Creating a folder in the listed PC folder, under the name typed in the
// folder dialog. An empty name does nothing and shows nothing; a name the
// folder cannot take ("." or "..", or one holding "/"), and a failure of the
// system (the name exists, the folder is not writable), are shown with the
// name and the reason.

#include <string_view>

namespace pf {

class Prompt;

// Creates the folder `name` in `folder` (after the folder dialog's OK); true
// when it was created (the caller then reads the PC list again). A name the
// folder cannot take, or the system's refusal, is shown through `prompt`
// with the name and the reason.
bool CreatePcFolder(std::string_view folder, std::string_view name, Prompt& prompt);

} // namespace pf
