#pragma once
// The interactive screens of the main menu, each with its own key loop.

#include "menus/editorial_menu.h"
#include "menus/hardware_selector.h"
#include "menus/settings_dialog.h"
