/*
 * Asks the server whether a newer version exists and, if so, lays a prompt over the screen. The
 * answer comes back later through a callback, so the two methods share only
 * m_requestNewVersionDone. Each path that ends without a prompt sets that flag.
 */
#include "menus/welcome/WelcomeViewLayer.h"

#include "data/GlobalData.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/net/HttpClient.h"
#include "menus/welcome/NewVersionUpdateView.h"
#include "services/server/AnswerExcerpt.h"
#include "services/server/RequestForms.h"

using namespace engine;

namespace {
constexpr int kConnectTimeout = 3;
} // namespace

void WelcomeViewLayer::requestNewVersion() {
    GlobalData* data = GlobalData::getInstance();
    const std::string body = RequestForms::plainBody("version_update", data->getSDKChannelID(), data->host.m_version);
    // The request can outlive the screen, so the callback holds it weakly. If the screen is gone
    // when the answer comes, the static flag is still set and no member is touched.
    const WeakPtr<WelcomeViewLayer> self(this);
    data->HttpSend(
        body,
        [self](HttpClient* client, HttpResponse* response) {
            if (WelcomeViewLayer* layer = self.get())
                layer->onHttpGetNewVersionInfoCompleted(client, response);
            else
                m_requestNewVersionDone = true;
        },
        kConnectTimeout);
    // Neither the server's address, which may carry credentials, nor the clock and signature, which would make two
    // runs of one game differ.
    log("requestNewVersion = \n?%s\n", body.substr(0, body.find("&timestamp=")).c_str());
}

void WelcomeViewLayer::onHttpGetNewVersionInfoCompleted(HttpClient*, HttpResponse* response) {
    log("XXXXXXXXXXX onHttpGetNewVersionInfoCompleted");
    if (!response || !response->succeeded) {
        log("XXXXXXXXXXX !response->isSucceed()");
        m_requestNewVersionDone = true;
        return;
    }
    const JsonDocument answer(response->body);
    if (!answer.isParsed()) {
        log("ask version url HasParseError !!");
        m_requestNewVersionDone = true;
        return;
    }
    // The value is optional: a missing or non-boolean state compares unequal to true and counts as
    // no new version.
    if (answer["state"].as<bool>() != true) {
        m_requestNewVersionDone = true;
        return;
    }
    // Only a real address goes to the host, which opens it in the store or a browser.
    const std::optional<std::string> url = answer["version_url"].as<std::string>();
    if (!url || url->empty()) {
        log("XXXXXXXXXXX a new version without a text version_url: no prompt");
        m_requestNewVersionDone = true;
        return;
    }
    log("version_url = %s", answerExcerpt(*url).c_str());
    NewVersionUpdateView* prompt = NewVersionUpdateView::create();
    if (!prompt) {
        m_requestNewVersionDone = true;
        return;
    }
    // The flag stays unset on this path, because the check is over only when the prompt has
    // closed.
    prompt->m_url = *url;
    addChild(prompt, kUpdatePromptZOrder);
}
