#pragma once

// The JSON back end of the reflector and the functions that move JSON between
// trees, text and files. Presets, kits, preference files, layouts, undo
// snapshots, clipboards and the plug-in state text all go through it.
//
// Saving and loading an object:
//     auto document = TQ::Json::save(object, TQ::Reflector::Options::file());
//     TQ::Json::writeFile(document, file);
//     ...
//     nlohmann::json read;
//     TQ::Json::readFile(read, file);
//     TQ::Json::load(object, read, TQ::Reflector::Options::file());

#include "foundation/json/JsonText.h"
#include "foundation/json/Loader.h"
#include "foundation/json/Saver.h"
