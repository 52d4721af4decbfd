#include "app/run_assets.h"

GamePlaySession& RunAssets::Session() {
    static GamePlaySession session;
    return session;
}
