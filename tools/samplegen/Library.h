#pragma once

// The factory sample library: every sample's file name and the recipe that
// makes it. File names carry the fields the catalogue groups by:
//   SRC-<source>_INST-<instrument>[_TYPE-<type>]_KIT-<n>_NAME-<display name>.flac
// and the catalogue sorts each category by file name, so within a category
// the kit number and then the display name decide the order. The table is
// written in that order; the generator refuses to run if it is not.

#include "Dsp.h"
#include "sampler/samples/FactoryLibrary.h"

#include <functional>
#include <map>
#include <string>

namespace TQ::SampleGen
{
struct LibraryEntry
{
    std::string fileName;
    std::function<Sound(Random&)> make;
};

std::vector<LibraryEntry> factoryLibrary();

// The fixed body sample the default kick pad plays on its first layer.
using Audio::DrumSampler::FactoryLibrary::kickBodyFileName;

// The field rule the catalogue uses: text up to the first ".", split at "_",
// each token split at "-", two parts make key and value (spaces removed from
// the key). The category is INST, plus "-" and TYPE when there is a TYPE.
std::map<std::string, std::string> parseFields(const std::string& fileName);
std::string categoryOf(const std::string& fileName);

// Empty when every category lists its entries in file-name order; otherwise
// a description of the first entry out of place.
std::string checkOrder(const std::vector<LibraryEntry>& library);
} // namespace TQ::SampleGen
