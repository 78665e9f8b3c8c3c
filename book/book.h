// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chord book: what a guitarist, a teacher or a songbook maker asks of
// the program's music knowledge from outside its windows. Each part has a
// header of its own in this folder; nothing here needs a window toolkit.
