#pragma once
// Putting a complete new folder in the place of a target folder beside it. Where the file
// system can exchange two names (renameat2 with RENAME_EXCHANGE) it is one step. Where it
// cannot (FAT, exFAT, some network file systems), it is two renames through a marked name:
// a journal beside them names the target first, the target becomes NEW.old, then NEW becomes
// the target; a run killed between the two is completed by the next one, which finds the
// journal (finish_interrupted_swaps), so neither set is ever lost.

#include <string>
#include <string_view>

namespace unpacker {

struct SwapResult {
  int error = 0;  // 0 when the new folder is in place, else the host's errno (nothing changed)
  // The replaced folder's name beside the target now, to be removed; empty when there was none.
  std::string replaced;
  // The journal of a swap in two renames, to be removed once the replaced folder is gone.
  std::string journal;
};

// Puts the folder fresh of the folder parent in the place of target (which exists when
// replacing says so). Returns what is left to remove.
SwapResult swap_in(int parent, const std::string& fresh, const std::string& target, bool replacing);

// Finishes every swap in two renames that a killed run left in parent (names of the form
// prefix, 16 hexadecimal digits and ".swap"): the new folder is put in the target's place when
// the target is missing, else the old one back when the new one is gone; then the replaced set
// and the journal are removed.
void finish_interrupted_swaps(int parent, std::string_view prefix);

// Removes the replaced folder and then the journal that a swap left.
void remove_replaced(int parent, const SwapResult& swap);

}  // namespace unpacker
