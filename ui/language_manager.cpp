/*
 * Gathers the nodes made for Chinese and for English below a root and shows one set, by the
 * language the common services report. The choice is made once, in Awake, and kept in
 * GlobalValue::isChinese for other code.
 */
#include "ui/language_manager.h"

#include "board/global_value.h"
#include "engine/scene/single_instance.h"
#include "services/common.h"

void LanguageManager::Awake() {
    engine::ClaimInstance(mInstance, *this);
    if (root)
        engine::Visit(*root, [this](engine::Node& n) {
            // The tag or a name part is enough. A node that matches both languages lands in both
            // lists, and the English loop, running last, decides.
            if (n.tag == "Chinese" || n.name().find("_ch") != std::string::npos)
                texts_ch.push_back(&n);
            if (n.tag == "English" || n.name().find("_en") != std::string::npos)
                texts_en.push_back(&n);
            return true;
        });
    // Set even without a root, since the tips and tutorial captions read it.
    GlobalValue::isChinese = OstraLib::Common::isChineseLanguge() == 1;
    for (engine::Node* n : texts_ch)
        n->SetActive(GlobalValue::isChinese);
    for (engine::Node* n : texts_en)
        n->SetActive(!GlobalValue::isChinese);
}

void LanguageManager::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}
