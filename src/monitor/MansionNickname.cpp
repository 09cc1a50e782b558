// The Mansion adapter's nickname: read once per monitor from the store the main window keeps.
#include "monitor/SiteMansion.h"

void TSite_Mansion::LoadNickName() {
    Info.NickName = m_env.Host.LoadMansionNickName();
}
