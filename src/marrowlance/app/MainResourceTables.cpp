#include "marrowlance/app/MainResourceTables.h"

#include "gameplay/vant/entity/tree/VegetationLifecycleDb.h"
#include "marrowlance/app/VfsScriptFileReloader.h"
#include "marrowlance/entity/units/CreatureSpeciesDB.h"
#include "vuz/vant/base/MemoryStream.h"

namespace Marrowlance {

void ReadCreatureSpeciesTable(Vant::MemoryStream& stream) { CreatureSpeciesDB::GetInstance().Read(stream); }

void ReadVegetationLifecycleTable(Vant::MemoryStream& stream) {
    Vant::VegetationLifecycleDb::GetInstance().Load(stream);
}

void QueueMainResourceTables(VfsScriptFileReloader& reloader) {
    reloader.LoadFile(CreatureSpeciesDB::kFilePath, &ReadCreatureSpeciesTable, true);
    reloader.LoadFile(Vant::VegetationLifecycleDb::kFilePath, &ReadVegetationLifecycleTable, false);
}

} // namespace Marrowlance
