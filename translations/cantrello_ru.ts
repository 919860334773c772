<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>cantrello::BetPanel</name>
    <message>
        <source>first</source>
        <translation>первая</translation>
    </message>
    <message>
        <source>second</source>
        <translation>вторая</translation>
    </message>
    <message>
        <source>third</source>
        <translation>третья</translation>
    </message>
    <message>
        <source>Horse 1 %1, horse 2 %2, horse 3 %3</source>
        <translation>Лошадь 1 %1, лошадь 2 %2, лошадь 3 %3</translation>
    </message>
    <message>
        <source>Bets</source>
        <translation>Ставки</translation>
    </message>
</context>
<context>
    <name>cantrello::MainWindow</name>
    <message>
        <source>You Won!!!</source>
        <translation>Вы выиграли!!!</translation>
    </message>
    <message>
        <source>You Lost!!!</source>
        <translation>Вы проиграли!!!</translation>
    </message>
    <message>
        <source>Race started again</source>
        <translation>Забег начат заново</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Игра</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Новая игра</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Звук</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Playing Instructions...</source>
        <translation>&amp;Правила игры…</translation>
    </message>
    <message>
        <source>Race field</source>
        <translation>Ипподром</translation>
    </message>
    <message>
        <source>Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a rider in navy blue, horse 3 black with a rider in pale yellow</source>
        <translation>Лошадь 1 коричневая, жокей в пурпурном; лошадь 2 белая в коричневых пятнах, жокей в тёмно-синем; лошадь 3 чёрная, жокей в бледно-жёлтом</translation>
    </message>
    <message>
        <source>Start a race; each race costs $10</source>
        <translation>Начать забег; каждый забег стоит $10</translation>
    </message>
    <message>
        <source>Place of horse %1</source>
        <translation>Место лошади %1</translation>
    </message>
    <message>
        <source>Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.</source>
        <translation>Забег окончен: лошадь 1 — %1, лошадь 2 — %2, лошадь 3 — %3. Баланс %4.</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>Звук включён</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>Звук выключен</translation>
    </message>
    <message>
        <source>New game. Bankroll %1.</source>
        <translation>Новая игра. Баланс %1.</translation>
    </message>
</context>
<context>
    <name>cantrello::MoneyPanel</name>
    <message>
        <source>Money</source>
        <translation>Деньги</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <translation>Баланс</translation>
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
        <translation>Нажмите F2, чтобы начать новую игру.</translation>
    </message>
    <message>
        <source>The object of the game is to win $1000. You bet on the order in which the horses are going to finish the race.</source>
        <translation>Цель игры — выиграть $1000. Вы ставите на порядок, в котором лошади придут к финишу.</translation>
    </message>
    <message>
        <source>Correct first place earns you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins at $200.</source>
        <translation> Угаданное первое место приносит $50, второе — $20, третье — $10. Каждый забег стоит $10. В начале игры у вас $200.</translation>
    </message>
    <message>
        <source>Good Luck!!!</source>
        <translation>Удачи!!!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Playing Instructions</source>
        <translation>Правила игры</translation>
    </message>
    <message>
        <source>Playing instructions</source>
        <translation>Правила игры</translation>
    </message>
</context>
</TS>
