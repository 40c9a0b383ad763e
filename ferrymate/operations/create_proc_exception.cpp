/*
 * Builds the exception's message from the name of the program that could not start.
 */
#include "ferrymate/operations/create_proc_exception.h"

namespace pf {

CreateProcException::CreateProcException(const std::string& program)
    : Exception(program + "コマンドが実行できませんでした。") {}

} // namespace pf
