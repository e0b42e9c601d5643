/*
 * Registers DownloadManager as a component with "Manager" named as its base, and puts that
 * registration into an offer for the shell whose second entry is null.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/download/DownloadManager.h"

namespace download_manager_fields {

void RegisterDownloadManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<ClientFramework::DownloadManager>("DownloadManager").Base("Manager");
}

const shell::ClassOffer kDownloadManagerOffer{"shell", nullptr, RegisterDownloadManagerComponents};

}  // namespace download_manager_fields
