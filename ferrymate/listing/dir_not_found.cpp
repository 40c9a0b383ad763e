/*
 * Gives the folder-not-found exception its fixed Japanese message.
 */
#include "ferrymate/listing/dir_not_found.h"

namespace pf {

EDirNotFound::EDirNotFound() : Exception("指定されたディレクトリが見つかりません") {}

} // namespace pf
