<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>cantrello::BetPanel</name>
    <message>
        <source>first</source>
        <translation>pierwszy</translation>
    </message>
    <message>
        <source>second</source>
        <translation>drugi</translation>
    </message>
    <message>
        <source>third</source>
        <translation>trzeci</translation>
    </message>
    <message>
        <source>Horse 1 %1, horse 2 %2, horse 3 %3</source>
        <translation>Koń 1 %1, koń 2 %2, koń 3 %3</translation>
    </message>
    <message>
        <source>Bets</source>
        <translation>Zakłady</translation>
    </message>
</context>
<context>
    <name>cantrello::MainWindow</name>
    <message>
        <source>You Won!!!</source>
        <translation>Wygrana!!!</translation>
    </message>
    <message>
        <source>You Lost!!!</source>
        <translation>Przegrana!!!</translation>
    </message>
    <message>
        <source>Race started again</source>
        <translation>Wyścig od nowa</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Gra</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nowa gra</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Dźwięk</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>&amp;Playing Instructions...</source>
        <translation>Z&amp;asady gry…</translation>
    </message>
    <message>
        <source>Race field</source>
        <translation>Tor wyścigowy</translation>
    </message>
    <message>
        <source>Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a rider in navy blue, horse 3 black with a rider in pale yellow</source>
        <translation>Koń 1 jest brązowy, z dżokejem w purpurowym stroju, koń 2 biały w brązowe łaty, z dżokejem w granatowym stroju, koń 3 czarny, z dżokejem w bladożółtym stroju</translation>
    </message>
    <message>
        <source>Start a race; each race costs $10</source>
        <translation>Rozpocznij wyścig; każdy wyścig kosztuje $10</translation>
    </message>
    <message>
        <source>Place of horse %1</source>
        <translation>Miejsce konia %1</translation>
    </message>
    <message>
        <source>Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.</source>
        <translation>Koniec wyścigu: koń 1 przybiegł %1, koń 2 %2, koń 3 %3. Kasa %4.</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>Dźwięk włączony</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>Dźwięk wyłączony</translation>
    </message>
    <message>
        <source>New game. Bankroll %1.</source>
        <translation>Nowa gra. Kasa %1.</translation>
    </message>
</context>
<context>
    <name>cantrello::MoneyPanel</name>
    <message>
        <source>Money</source>
        <translation>Pieniądze</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <translation>Kasa</translation>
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
        <translation>Naciśnij F2, aby zacząć nową grę.</translation>
    </message>
    <message>
        <source>The object of the game is to win $1000. You bet on the order in which the horses are going to finish the race.</source>
        <translation>Celem gry jest wygranie $1000. Obstawiasz kolejność, w jakiej konie dobiegną do mety.</translation>
    </message>
    <message>
        <source>Correct first place earns you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins at $200.</source>
        <translation> Trafione pierwsze miejsce daje $50, drugie $20, trzecie $10. Każdy wyścig kosztuje $10. Na początek masz w kasie $200.</translation>
    </message>
    <message>
        <source>Good Luck!!!</source>
        <translation>Powodzenia!!!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Playing Instructions</source>
        <translation>Zasady gry</translation>
    </message>
    <message>
        <source>Playing instructions</source>
        <translation>Zasady gry</translation>
    </message>
</context>
</TS>
