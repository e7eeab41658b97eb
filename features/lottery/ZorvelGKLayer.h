#pragma once

#include "services/BaseViewLayer.h"

#include <string>

namespace engine::ui {
class TextField;
class Widget;
} // namespace engine::ui

/// The form in which the winner of the real-world jackpot leaves a name and a mobile number. It cannot be left
/// until both are valid; then it stores the contact, sends it with the next player sync, counts the jackpot as won
/// and tells the lottery that the box is done.
class ZorvelGKLayer : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "LotteryFiend/shouban.csb";
    /// The object of the closing notification, which only has to be there.
    static constexpr int kClosedObject = 888;

    static ZorvelGKLayer* create() { return engine::createObject<ZorvelGKLayer>(); }
    /// The form, made on first use; the lottery makes its own.
    static ZorvelGKLayer* getInstance();
    static inline ZorvelGKLayer* Instance = nullptr;

    ~ZorvelGKLayer() override;
    bool init() override;
    /// The back key cannot close the form.
    void onKeyReleased(engine::KeyCode key) override;
    void closeCallback() override;

    void textNameEvent(engine::ui::TextField* field);
    void textPhoneEvent(engine::ui::TextField* field);
    void sendUserInfo();

    /// More than 3 bytes.
    [[nodiscard]] static bool isValidName(const std::string& text);
    /// Exactly 11 ASCII digits.
    [[nodiscard]] static bool isValidPhone(const std::string& text);

    [[nodiscard]] engine::ui::TextField* getNameField() const { return m_name; }
    [[nodiscard]] engine::ui::TextField* getPhoneField() const { return m_phone; }
    [[nodiscard]] engine::ui::Widget* getErrorText() const { return m_error; }

private:
    engine::ui::TextField* m_name = nullptr;
    engine::ui::TextField* m_phone = nullptr;
    engine::ui::Widget* m_error = nullptr;
    bool m_nameValid = false;
    bool m_phoneValid = false;
};
