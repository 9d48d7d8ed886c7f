#pragma once

namespace Vant {
class MemoryStream;
}

namespace Marrowlance {

class VfsScriptFileReloader;

// The table callbacks of the main resources: each hands the file's bytes to its process-wide table.
void ReadCreatureSpeciesTable(Vant::MemoryStream& stream);
void ReadVegetationLifecycleTable(Vant::MemoryStream& stream);

// Queues the script data tables that the game reads once the main data is mounted, in load order,
// on the reloader's file loader; only the creature species are read again when their file changes.
void QueueMainResourceTables(VfsScriptFileReloader& reloader);

} // namespace Marrowlance
