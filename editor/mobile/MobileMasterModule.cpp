#include "editor/mobile/MobileMasterModule.h"

namespace TQ::GUI::Plugins::Tambrix
{
MobileMasterModule::MobileMasterModule(Audio::Plugins::Tambrix::State& s) : state(s) {}

MobileMasterModule::~MobileMasterModule() = default;

void MobileMasterModule::resized() {}
} // namespace TQ::GUI::Plugins::Tambrix
