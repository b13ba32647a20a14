// The backend's item catalog answer (its entries' custom data included), applied over the sample account;
// then the packs and item draws are asked of it.
#include <cstddef>
#include <cstdint>

#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "platform/backend/BackendService.h"

using namespace drennvale;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::EnsureEngine();
    fuzz::ResetDataModel();
    fuzz::LoadSampleAccount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::GetCatalogItemsResult result;
    if (!engine::decode_text(fuzz::AsText(data, size), result)) return 0;
    fuzz::InstallFreshAssets();
    Catalog::scPacks.clear();
    if (!Catalog::Apply(result)) return 0;
    for (const auto& entry : result.Catalog) Catalog::GetItem(entry.ItemId);
    Catalog::GetUserSCPack();
    for (int amount : {-1, 0, 1, 999, 1000000, 2147483647}) Catalog::ConvertSCtoHC(amount);
    Catalog::GetRandomItemId(true);
    Catalog::GetRandomItemId(false);
    return 0;
}
