/*
 * Finds the hub component on the manager's object; a null manager gives null, through
 * GetAdComponent.
 */
#include "ads/ad_manager_extension_insert_type_ad_hub.hpp"

#include "ads/ad_manager.hpp"
#include "ads/insert_type_ad_hub.hpp"

namespace prism {

InsertTypeAdHub* AdManagerExtensionInsertTypeAdHub::GetInsertTypeAdHub(AdManager* admanager) {
    return AdManager::GetAdComponent<InsertTypeAdHub>(admanager);
}

}  // namespace prism
