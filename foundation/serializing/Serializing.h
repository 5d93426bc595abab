#pragma once

// Object serialization: the reflector interface with its property codecs, the
// list adaptor, the value-tree back end and the binary wrapper of the plug-in
// state. The JSON back end lives in foundation/json/Json.h.

#include "foundation/serializing/BinaryText.h"
#include "foundation/serializing/ChildContainerSerializer.h"
#include "foundation/serializing/Reflector.h"
#include "foundation/serializing/TreeLoader.h"
#include "foundation/serializing/TreeSaver.h"
#include "foundation/serializing/Version.h"
