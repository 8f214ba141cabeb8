#pragma once

// The end-of-game menu: who won, the coins, the winner's picture, play again.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "rules/PlayerGameData.h"

class PlayAgainMenu : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> menu;
    Engine::Ref<Engine::Text> winnerName;
    Engine::Ref<Engine::Text> winnerTxt;
    Engine::Ref<Engine::Text> winnerCoins;
    Engine::Ref<Engine::RawImage> winnerImage;
    Engine::Ref<Engine::RectTransform> playAgainButton;

    bool wasOpened() const { return _wasOpened; }
    // "You win" for the local player (id 0), "You lose" for any other.
    void Show(const Voru::Core::Rule::PlayerGameData& player);
    // Shows the current match's main player, without the play-again button.
    void ShowMainPlayer();
    void Hide();
    void HidePlayAgainButton();

private:
    bool _wasOpened = false;
};
