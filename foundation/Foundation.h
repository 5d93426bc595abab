#pragma once

// The foundation: the services every other part of Tambrix stands on. Work
// moves between threads through TQ::Threads (message-thread calls, the
// shared pool and owned pool jobs); changes are announced through
// broadcasters and listeners, and values reach the user interface by polling
// on the one shared 10 ms timer; process-wide helpers are lazy singletons that
// JUCE's shutdown deletes in creation order; objects the audio thread lets go
// of are freed on the message thread by the garbage collector. Resources,
// folders, serialization, undo and HTTP build on these.

#include "foundation/containers/OwnedVector.h"
#include "foundation/events/Broadcaster.h"
#include "foundation/events/GarbageCollector.h"
#include "foundation/events/SharedTimer.h"
#include "foundation/events/Timers.h"
#include "foundation/events/ValueListener.h"
#include "foundation/files/DevFolder.h"
#include "foundation/files/FileHelpers.h"
#include "foundation/files/Folders.h"
#include "foundation/files/MappedFiles.h"
#include "foundation/files/RelativeFiles.h"
#include "foundation/files/Tree.h"
#include "foundation/http/HTTP.h"
#include "foundation/links/Links.h"
#include "foundation/json/Json.h"
#include "foundation/logging/Logger.h"
#include "foundation/opensource/Licences.h"
#include "foundation/resources/Binaries.h"
#include "foundation/serializing/Serializing.h"
#include "foundation/singletons/AppFunctions.h"
#include "foundation/singletons/Singleton.h"
#include "foundation/threads/CallbackFunc.h"
#include "foundation/threads/PoolJobMap.h"
#include "foundation/threads/ScopedAsyncCall.h"
#include "foundation/threads/Threads.h"
#include "foundation/types/AnyObject.h"
#include "foundation/types/Dimensions.h"
#include "foundation/types/Span.h"
#include "foundation/types/Vector.h"
#include "foundation/undo/UndoInterface.h"
#include "foundation/update/UpdateCheck.h"
