// SPDX-License-Identifier: GPL-3.0-or-later
// In the sanitizer build: what the leak checker leaves alone.
#ifdef SORVANTO_SANITIZED

// fontconfig, pango, harfbuzz and cairo keep the fonts they load, and glib
// its type system, until the process ends; only leaks of our own count.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libcairo.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n";
}

// Said quietly: a command's standard error is part of what it does.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

#endif
