// The table scene's components that reach the mesh or the match.

#include <memory>

#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "match/scene/BoardCollider.h"
#include "match/scene/PlayAgainMenu.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/MeshFilter.h"
#include "rules/PlayerController.h"

void BoardCollider::Awake() {
    auto* filter = GetComponent<Engine::MeshFilter>();
    auto* collider = GetComponent<Engine::MeshCollider>();
    if (!filter || !filter->mesh || !collider)
        return;
    // A separate mesh is filled so that recomputing the normals leaves the render mesh as it is.
    // The collider receives it last, once it is complete.
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(filter->mesh->vertices());
    mesh->SetTriangles(filter->mesh->triangles());
    mesh->RecalculateNormals();
    collider->sharedMesh = std::move(mesh);
}

void PlayAgainMenu::Show(const Voru::Core::Rule::PlayerGameData& player) {
    if (winnerTxt)
        winnerTxt->SetText(player.PlayerId != 0 ? "You lose" : "You win");
    if (winnerCoins)
        winnerCoins->SetText("0");
    if (menu)
        menu->SetActive(true);
    // Records that the menu has been shown at some time, not that it is visible now: Hide leaves
    // it true.
    _wasOpened = true;
}

// Each link from the match root to the main player may be null, and then the menu is not shown.
// The button is hidden first, so that happens even without a player.
void PlayAgainMenu::ShowMainPlayer() {
    HidePlayAgainButton();
    GameManager* root = GameManager::Instance();
    BaseVoruGameManager* game = root ? root->game.get() : nullptr;
    Voru::Core::Rule::PlayerController* players = game ? game->PlayerController_ : nullptr;
    if (const Voru::Core::Rule::PlayerGameData* main = players ? players->MainPlayer() : nullptr)
        Show(*main);
}

void PlayAgainMenu::Hide() {
    if (menu)
        menu->SetActive(false);
}

void PlayAgainMenu::HidePlayAgainButton() {
    if (playAgainButton)
        playAgainButton->gameObject()->SetActive(false);
}
