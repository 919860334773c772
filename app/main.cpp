// SPDX-License-Identifier: GPL-3.0-or-later
#include "Launch.h"

int main(int, char* argv[])
{
    cantrello::Launch game(argv[0]);
    return game.run();
}
