// The Mansion adapter's nickname: read once per monitor from the store the main window keeps.
#include "monitor/MansionSite.h"

void MansionSite::loadNickName() {
    Info.NickName = m_env.Host.loadMansionNickName();
}
