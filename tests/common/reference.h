// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Text quoted for a POSIX shell.
std::string ShellQuote(const std::string& s);

// Compares a text with the reference file refname in tests/data and fails
// with a unified diff when they differ (the actual text is written beside a
// temporary copy for a person to look at). SORVANTO_UPDATE_REFS=1 writes the
// actual text as the new reference.
void ExpectMatchesReference(const std::string& actual, const std::string& refname);
