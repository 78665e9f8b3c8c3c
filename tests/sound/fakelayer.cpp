// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sound/fakelayer.h"

#include "model/app.h"
#include "sdlsound/sdllayer.h"
#include "sound/midas.h"

using Sound::MIDASsample;
using Sound::MIDASsamplePlayHandle;

namespace {
// Replaces the sound layer in tests: a call becomes a line of text in one log and returns a preset
// result. The overrides build the text with Args and hand it to Record, which decides success by
// comparing it with failOn. SoundTest installs the fake before a test, catches timer switches and
// program exits, and undoes this afterwards; tests read the log through Take.
std::string Args(std::initializer_list<long long> values) {
    std::string s;
    for (long long v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}
} // namespace

bool FakeLayer::Record(const std::string& call) {
    // Logged before the comparison, so a failing call shows in the log too. failOn has to equal
    // the whole text, arguments included.
    calls.push_back(call);
    return call != failOn;
}
bool FakeLayer::MIDASstartup() {
    return Record("MIDASstartup()");
}
bool FakeLayer::MIDASsetOption(int o, int v) {
    return Record("MIDASsetOption(" + Args({o, v}) + ")");
}
bool FakeLayer::MIDASinit() {
    return Record("MIDASinit()");
}
bool FakeLayer::MIDASstartBackgroundPlay(int p) {
    return Record("MIDASstartBackgroundPlay(" + Args({p}) + ")");
}
bool FakeLayer::MIDASsetAmplification(int a) {
    return Record("MIDASsetAmplification(" + Args({a}) + ")");
}
bool FakeLayer::MIDASopenChannels(int c) {
    return Record("MIDASopenChannels(" + Args({c}) + ")");
}
bool FakeLayer::MIDASallocAutoEffectChannels(int c) {
    return Record("MIDASallocAutoEffectChannels(" + Args({c}) + ")");
}
MIDASsample FakeLayer::MIDASloadRawSample(const char* f, int t, int l) {
    // Record's result is dropped, so failOn cannot make a load fail. Handles count up from 101 in
    // load order, and Take does not restart them.
    Record("MIDASloadRawSample(" + std::string(f) + "," + Args({t, l}) + ")");
    return nextSample++;
}
MIDASsamplePlayHandle FakeLayer::MIDASplaySample(MIDASsample s, unsigned c, int p, unsigned r,
                                                 unsigned v, int pan) {
    Record("MIDASplaySample(" + Args({s, c, p, r, v, pan}) + ")");
    return nextPlay++;
}
bool FakeLayer::MIDASstopSample(MIDASsamplePlayHandle h) {
    return Record("MIDASstopSample(" + Args({h}) + ")");
}
bool FakeLayer::MIDASfreeSample(MIDASsample s) {
    return Record("MIDASfreeSample(" + Args({s}) + ")");
}
bool FakeLayer::MIDASfreeAutoEffectChannels() {
    return Record("MIDASfreeAutoEffectChannels()");
}
bool FakeLayer::MIDAScloseChannels() {
    return Record("MIDAScloseChannels()");
}
bool FakeLayer::MIDASstopBackgroundPlay() {
    return Record("MIDASstopBackgroundPlay()");
}
bool FakeLayer::MIDASclose() {
    return Record("MIDASclose()");
}
int FakeLayer::MIDASgetLastError() {
    Record("MIDASgetLastError()");
    return 42;
}
const char* FakeLayer::MIDASgetErrorMessage(int code) {
    Record("MIDASgetErrorMessage(" + Args({code}) + ")");
    // A caller that passes on any code but the 42 above gives itself away in the message.
    return code == 42 ? "Invalid option value" : "wrong code";
}

void SoundTest::SetUp() {
    StateTest::SetUp();
    Sound::ResetSoundState();
    Sound::UseSdlLayer(); // the real layer, as in the program
    Sound::SetLayer(&fake);
    Sound::setStrumTimerEnabled = [this](bool on) { timerCalls.push_back(on); };
    savedTerminate = App::terminate;
    // Returns instead of ending the program, so code under test runs on after a fatal error and
    // its further layer calls are still logged.
    App::terminate = [this](int status) { exits.push_back(status); };
}

void SoundTest::TearDown() {
    // The layer pointer and the hooks refer to this fixture, so they must be let go before it is
    // destroyed.
    Sound::SetLayer(nullptr);
    Sound::setStrumTimerEnabled = nullptr;
    Sound::ResetSoundState();
    App::terminate = savedTerminate;
    StateTest::TearDown();
}

std::vector<std::string> SoundTest::Take() {
    std::vector<std::string> c;
    c.swap(fake.calls);
    return c;
}
