// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of measure_cli.sh: a C++ program that links only the standard
// library and prints one line, as fast as a command-line tool can start.
#include <iostream>

int main() {
    std::cout << "C\n";
    return 0;
}
