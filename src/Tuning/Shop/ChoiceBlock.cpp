/*
 * Grows or shrinks a row of buttons to a wanted count, keeping the blocks that remain, and raises
 * OnClick with the number of the one pressed. SetCount starts LoadPictures, which fills the images
 * over later frames. SetChosen marks blocks that already exist, so it has to follow SetCount.
 */
#include "Tuning/Shop/ChoiceBlock.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Render/Texture.h"

namespace TuningShop {

void ChoiceBlock::SetCount(int count) {
    Clear(count);
    for (int index = int(_spawnedBlocks.size()); index < count; ++index) {
        const Assembly assembly;
        const Choice& choice = _spawnedBlocks.emplace_back(_elementPrefab(GetObject(), index));
        choice.button->OnClick.Subscribe(*this, [this, index] { OnClick.Raise(index); });
        if (choice.image)
            choice.image->color.a = 0;
    }
    if (count > 0)
        Restart(_loading, LoadPictures());
}

void ChoiceBlock::Clear(int newCount) {
    for (; int(_spawnedBlocks.size()) > newCount; _spawnedBlocks.pop_back()) {
        Object& block = _spawnedBlocks.back().button->GetObject();
        block.SetActive(false);
        block.Destroy();
    }
}

void ChoiceBlock::SetChosen(int index) {
    // An index that matches no block, such as -1, clears the marks.
    for (size_t i = 0; i < _spawnedBlocks.size(); ++i)
        _spawnedBlocks[i].chosenMark->SetActive(int(i) == index);
}

// One to a frame, since each may have to be photographed.
Routine ChoiceBlock::LoadPictures() {
    // There is no bound in the loop head: SetCount may change the list during the wait, so the
    // size is checked after it.
    for (size_t i = 0;; ++i) {
        co_await Wait::NextFrame();
        if (i >= _spawnedBlocks.size())
            co_return;
        if (const Choice& choice = _spawnedBlocks[i]; choice.image) {
            choice.image->texture = Assets::Load<Texture>(choice.picture);
            choice.image->color.a = 1;
        }
    }
}

} // namespace TuningShop
