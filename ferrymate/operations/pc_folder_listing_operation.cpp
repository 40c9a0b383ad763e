/*
 * Reads a PC folder into the listing. Any std::exception from the read becomes the general error
 * report and a false result instead of leaving the function.
 */
#include "ferrymate/operations/pc_folder_listing_operation.h"

#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/operations/prompt_interface.h"

#include <exception>

namespace pf {

bool ReadPcFolder(std::string_view folder, LocalFileListVector& listing, Prompt& prompt) {
    try {
        listing.Read(folder);
        return true;
    } catch (const std::exception& error) {
        prompt.reportError(error.what());
        return false;
    }
}

} // namespace pf
