// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Puts the program-wide state back to its start before each test: the
// globals (SetDefaults, with the small library below loaded) and the message
// boxes shown.
class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A small library: Major, Minor, 7 chords; a placeholder and two scales; two tunings.
    static const char* kSmallLibrary;
    // Loads text as the library (after clearing the tables); returns the error, if any.
    std::string LoadLibrary(const std::string& text);

    std::vector<std::string> messages; // message boxes shown
};

// Text of a file, as bytes.
std::string ReadFile(const std::string& path);
// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir();
