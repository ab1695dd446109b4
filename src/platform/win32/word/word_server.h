#pragma once
#include <string>

// The pieces of WINWORD.EXE, the embedded Word as a COM local server on Windows.
namespace eword::server {

// /regserver and /unregserver: Word's class (CLSID_WordApplication) with its LocalServer32
// (this program, "/Automation"; COM adds "-Embedding" when it starts it), the ProgIDs
// "Word.Application.11" and "Word.Application" (CurVer), written in the machine's classes, or the
// current user's when the machine's refuse the write. Unregistering removes exactly these keys
// (a ProgID only while it names Word's class). The system's status code, 0 on success.
long registerServer(const std::wstring& program);
long unregisterServer();

// The side channel's window of this process (see platform/win32/sim/word_sim_channel.h); it acts
// on the Word of this process. False when it cannot be made.
bool openChannel();
void closeChannel();

}  // namespace eword::server
