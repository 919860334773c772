<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>cantrello::BetPanel</name>
    <message>
        <source>first</source>
        <translation>第一</translation>
    </message>
    <message>
        <source>second</source>
        <translation>第二</translation>
    </message>
    <message>
        <source>third</source>
        <translation>第三</translation>
    </message>
    <message>
        <source>Horse 1 %1, horse 2 %2, horse 3 %3</source>
        <translation>1 号马%1，2 号马%2，3 号马%3</translation>
    </message>
    <message>
        <source>Bets</source>
        <translation>投注</translation>
    </message>
</context>
<context>
    <name>cantrello::MainWindow</name>
    <message>
        <source>You Won!!!</source>
        <translation>你赢了！！！</translation>
    </message>
    <message>
        <source>You Lost!!!</source>
        <translation>你输了！！！</translation>
    </message>
    <message>
        <source>Race started again</source>
        <translation>比赛重新开始</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>游戏(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新游戏(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>声音(&amp;S)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Playing Instructions...</source>
        <translation>游戏说明(&amp;P)…</translation>
    </message>
    <message>
        <source>Race field</source>
        <translation>赛马场</translation>
    </message>
    <message>
        <source>Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a rider in navy blue, horse 3 black with a rider in pale yellow</source>
        <translation>1 号马是棕色的，骑手穿洋红色；2 号马是白色带棕色斑点，骑手穿藏青色；3 号马是黑色的，骑手穿淡黄色</translation>
    </message>
    <message>
        <source>Start a race; each race costs $10</source>
        <translation>开始一场比赛；每场比赛花费 $10</translation>
    </message>
    <message>
        <source>Place of horse %1</source>
        <translation>%1 号马的名次</translation>
    </message>
    <message>
        <source>Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.</source>
        <translation>比赛结束：1 号马%1，2 号马%2，3 号马%3。资金 %4。</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>声音已开启</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>声音已关闭</translation>
    </message>
    <message>
        <source>New game. Bankroll %1.</source>
        <translation>新游戏。资金 %1。</translation>
    </message>
</context>
<context>
    <name>cantrello::MoneyPanel</name>
    <message>
        <source>Money</source>
        <translation>金钱</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <translation>资金</translation>
    </message>
    <message>
        <source>$%1</source>
        <translation>$%1</translation>
    </message>
</context>
<context>
    <name>cantrello::RulesDialog</name>
    <message>
        <source>Press F2 To Start a New Game.</source>
        <translation>按 F2 开始新游戏。</translation>
    </message>
    <message>
        <source>The object of the game is to win $1000. You bet on the order in which the horses are going to finish the race.</source>
        <translation>游戏的目标是赢到 $1000。你要押注各匹马冲过终点的先后顺序。</translation>
    </message>
    <message>
        <source>Correct first place earns you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins at $200.</source>
        <translation>押中第一名得 $50，第二名得 $20，第三名得 $10。每场比赛花费 $10。初始资金为 $200。</translation>
    </message>
    <message>
        <source>Good Luck!!!</source>
        <translation>祝你好运！！！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Playing Instructions</source>
        <translation>游戏说明</translation>
    </message>
    <message>
        <source>Playing instructions</source>
        <translation>游戏说明</translation>
    </message>
</context>
</TS>
