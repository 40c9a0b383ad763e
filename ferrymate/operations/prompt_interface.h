#pragma once
// What an operation tells or asks the user, as plain texts (UTF-8). The
// window answers with message boxes (MessageBoxPrompt), a test with a
// scripted prompt, the command-line front end from its flags.

#include <string>
#include <string_view>

namespace pf {

class Prompt {
  public:
    virtual ~Prompt() = default;
    // A plain message box with one OK button, captioned "Ferrymate".
    virtual void message(std::string_view text) = 0;
    // A confirmation with the buttons Yes and No (the overwrite questions);
    // true for Yes.
    virtual bool confirm(std::string_view text) = 0;
    // A question without icon whose default button is No, captioned
    // `caption`; true for Yes.
    virtual bool askYesNo(std::string_view caption, std::string_view text) = 0;
    // The application's general error report, for an error that no handler
    // of the operation expects.
    virtual void reportError(std::string_view text) = 0;
};

} // namespace pf
