#pragma once
#include <string>

// Static services of the shell. The path roots read the platform and the folders from
// engine::Application.
class Util {
  public:
    // The writable data root, always ending in "/": the persistent data folder + "/kelvoprj/"
    // (the application name in lower case); in the macOS editor the parent of the application data
    // folder + "kelvoprj/".
    static std::string DataPath();
    // The read-only built-in content root: "jar:file://" + data folder + "!/assets/" on Android,
    // data folder + "/Raw/" on iPhone, data folder + "/StreamingAssets/" elsewhere.
    static std::string AppContentPath();
    // The URL root of the built-in assets: in an editor "file://" + current folder +
    // "/Assets/StreamingAssets/"; on a phone "file:///" + DataPath(); elsewhere "file://" + the
    // built-in folder + "/".
    static std::string GetRelativePath();
};
