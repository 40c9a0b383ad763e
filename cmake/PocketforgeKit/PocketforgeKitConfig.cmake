# PocketforgeKit: the Pocketforge PC kit's console tools for a game's build.
#
#   find_package(PocketforgeKit REQUIRED)
#
# gives the imported programs PocketforgeKit::hdrgen, PocketforgeKit::audpak,
# PocketforgeKit::imgpak and PocketforgeKit::ferry (those the kit was
# installed with) and the functions pocketforge_add_image, pocketforge_add_sound,
# pocketforge_add_entry and pocketforge_add_upload (pocketforge-cmake(7)).

include("${CMAKE_CURRENT_LIST_DIR}/PocketforgeKitTargets.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PocketforgeKitFunctions.cmake")
