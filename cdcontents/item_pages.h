#pragma once
// What the description box shows for one item: its page, or the message of its installation.

#include <cstddef>
#include <string_view>

namespace cdcontents {

// The DOS program that installs item 1, and the command tail it is given.
inline constexpr std::string_view kUnpackerPath = "C:\\DEKOMP\\Pkunzip.exe";
inline constexpr std::string_view kUnpackerTail = "Attack.zip C:\\OBSAHCD\\ATTACK";

// The item's page (number 1 to 11) in the current colour.
void show_item_page(std::size_t number);
// The install message; item 1 then runs the unpacker and waits for one key.
void start_item_install(std::size_t number);
// The seven lines of the install message at x = 16 from y = 228, in the current colour.
void show_install_message();

}  // namespace cdcontents
