/*
 * Checks how a tree of nodes enters, leaves, draws and passes on colour and opacity, by having
 * probe nodes write each hook and draw into one shared log. A test builds a tree, runs its scene,
 * and compares the log with the expected order, clearing it first when only later events matter.
 * The log is declared before the app and so destroyed after it, because probes still write to it
 * during teardown. The last test uses plain nodes and checks which adoptions are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/harness/HeadlessApp.h"

using namespace tl;

namespace {

// Records its hooks and draws into a shared log.
class Probe : public Node {
 public:
  // The probe keeps a bare pointer to the log, so the log has to outlive it. The result goes
  // through finishCreate like any other node, and a parent that adopts it keeps it alive.
  static Probe* create(const std::string& name, std::vector<std::string>* log) {
    auto* probe = new Probe();
    probe->name_ = name;
    probe->log_ = log;
    return finishCreate(probe, probe->init());
  }
  // The entry is written after the base call, yet the tests expect a parent ahead of its children.
  // So the children must be entered after this hook returns, not from inside the base call. The
  // extra hook runs last, while that walk over the siblings is still under way.
  void onEnter() override {
    Node::onEnter();
    log_->push_back("enter " + name_);
    if (onEnterHook) onEnterHook();
  }
  void onExit() override {
    log_->push_back("exit " + name_);
    Node::onExit();
  }
  void draw(Renderer&, const AffineTransform&, std::uint8_t opacity, const Color3B&) override {
    log_->push_back("draw " + name_);
    // Keeps the opacity that really arrived at drawing, so a test can compare it with what the
    // node reports.
    lastOpacity = opacity;
  }
  std::function<void()> onEnterHook;
  std::uint8_t lastOpacity = 0;

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

using Log = std::vector<std::string>;

// The hook entries of a log, without the draws.
Log hooks(const Log& log) {
  Log out;
  for (const std::string& entry : log) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (entry.rfind("draw ", 0) != 0) out.push_back(entry);
  }
  return out;
}

}  // namespace

TEST(NodeTree, EnterRunsParentFirstAndExitRunsChildrenFirst) {
  Log log;  // outlives the app, whose teardown still runs exit hooks
  test::HeadlessApp app;
  Scene* scene = Scene::create();
  Probe* parent = Probe::create("parent", &log);
  parent->addChild(Probe::create("a", &log));
  parent->addChild(Probe::create("b", &log));
  scene->addChild(parent);
  app.runScene(scene);
  EXPECT_EQ(hooks(log), (Log{"enter parent", "enter a", "enter b"}));
  EXPECT_TRUE(parent->isRunning());

  log.clear();
  parent->retain();  // the scene held the only reference
  parent->removeFromParent();
  EXPECT_EQ(hooks(log), (Log{"exit a", "exit b", "exit parent"}));
  EXPECT_FALSE(parent->isRunning());
  parent->release();
}

TEST(NodeTree, AnEnterHookThatRemovesASiblingDoesNotDisturbTheWalk) {
  Log log;  // outlives the app, whose teardown still runs exit hooks
  test::HeadlessApp app;
  Scene* scene = Scene::create();
  Node* holder = Node::create();
  Probe* first = Probe::create("first", &log);
  Probe* second = Probe::create("second", &log);
  Probe* third = Probe::create("third", &log);
  holder->addChild(first);
  holder->addChild(second);
  holder->addChild(third);
  // The second node leaves while the first is being entered. It has not been entered yet, so it
  // logs neither an enter nor an exit, and the third must still get its turn.
  first->onEnterHook = [&] { second->removeFromParent(); };
  scene->addChild(holder);
  app.runScene(scene);
  EXPECT_EQ(hooks(log), (Log{"enter first", "enter third"}));
  EXPECT_EQ(holder->getChildrenCount(), 2u);
}

TEST(NodeTree, DrawsByZOrderWithTiesInInsertionOrderAndNegativeZBeforeTheParent) {
  Log log;  // outlives the app, whose teardown still runs exit hooks
  test::HeadlessApp app;
  Scene* scene = Scene::create();
  Probe* parent = Probe::create("parent", &log);
  // The children are added out of drawing order on purpose: 2, 0, -1, 0 and a hidden 1. Only
  // sorting can give the expected log, and the two zeros show that the sort keeps insertion order.
  parent->addChild(Probe::create("z2", &log), 2);
  parent->addChild(Probe::create("z0-first", &log), 0);
  parent->addChild(Probe::create("z-1", &log), -1);
  parent->addChild(Probe::create("z0-second", &log), 0);
  Probe* hidden = Probe::create("hidden", &log);
  hidden->setVisible(false);
  parent->addChild(hidden, 1);
  scene->addChild(parent);
  app.runScene(scene);

  log.clear();
  app.step(1);
  EXPECT_EQ(log, (Log{"draw z-1", "draw parent", "draw z0-first", "draw z0-second", "draw z2"}));

  log.clear();
  parent->getChildByTag(Node::INVALID_TAG);  // lookups do not reorder anything
  for (Node* child : parent->getChildren()) {
    // Going from 2 to -5 puts this child below the one at -1, so in the next frame it draws first
    // of all and ahead of the parent.
    if (child->getLocalZOrder() == 2) child->setLocalZOrder(-5);
  }
  app.step(1);
  EXPECT_EQ(log, (Log{"draw z2", "draw z-1", "draw parent", "draw z0-first", "draw z0-second"}));
}

TEST(NodeTree, OpacityAndColourCascadeOnlyWhereEnabled) {
  Log log;  // outlives the app, whose teardown still runs exit hooks
  test::HeadlessApp app;
  Scene* scene = Scene::create();
  Probe* parent = Probe::create("parent", &log);
  Probe* child = Probe::create("child", &log);
  parent->addChild(child);
  scene->addChild(parent);
  parent->setOpacity(128);
  child->setOpacity(128);
  parent->setColor(Color3B(255, 0, 0));
  app.runScene(scene);

  // Without cascading the child shows its own values, whatever the parent has.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->lastOpacity, 128);
  EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  app.step(1);
  // Both opacities now multiply: 128 * 128 / 255 is about 64. The child's white times the parent's
  // red gives red.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->lastOpacity, 64);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST(NodeTree, RefusesToAdoptANodeThatAlreadyHasAParent) {
  test::HeadlessApp app;
  Node* a = Node::create();
  Node* b = Node::create();
  Node* child = Node::create();
  a->addChild(child, 3, 77);
  // The warning is announced before the call that raises it. A refused adoption must leave both
  // sides as they were: the child stays with a under tag 77, and b stays empty.
  app.expectWarning("already has a parent");
  b->addChild(child);
  EXPECT_EQ(child->getParent(), a);
  EXPECT_EQ(a->getChildByTag(77), child);
  EXPECT_EQ(b->getChildrenCount(), 0u);
  app.expectWarning("descendant");
  child->addChild(a);  // would make a cycle
  EXPECT_EQ(a->getParent(), nullptr);
}
