// The nickname prompt, recorded: how often it was shown, with which texts, and repainted.
// A test can act as the user from its repaint hook (type and save while the prompt shows).
#pragma once

#include "settings/NicknameStore.h"

#include <functional>
#include <string>
#include <vector>

class FakeNicknamePrompt : public INicknamePrompt {
public:
    bool isShowing() const override { return m_showing; }
    void Show(const std::string& caption, const std::string& label) override {
        m_showing = true;
        Shown.push_back(caption + " / " + label);
    }
    void Repaint() override {
        ++Repaints;
        if (OnRepaint) {
            OnRepaint();
        }
    }
    // The user saved or closed the prompt.
    void hide() { m_showing = false; }

    std::vector<std::string> Shown; // "caption / label" per showing
    int Repaints = 0;
    std::function<void()> OnRepaint;

private:
    bool m_showing = false;
};
