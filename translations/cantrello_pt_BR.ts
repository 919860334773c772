<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>cantrello::BetPanel</name>
    <message>
        <source>first</source>
        <translation>primeiro</translation>
    </message>
    <message>
        <source>second</source>
        <translation>segundo</translation>
    </message>
    <message>
        <source>third</source>
        <translation>terceiro</translation>
    </message>
    <message>
        <source>Horse 1 %1, horse 2 %2, horse 3 %3</source>
        <translation>Cavalo 1 %1, cavalo 2 %2, cavalo 3 %3</translation>
    </message>
    <message>
        <source>Bets</source>
        <translation>Apostas</translation>
    </message>
</context>
<context>
    <name>cantrello::MainWindow</name>
    <message>
        <source>You Won!!!</source>
        <translation>Você ganhou!!!</translation>
    </message>
    <message>
        <source>You Lost!!!</source>
        <translation>Você perdeu!!!</translation>
    </message>
    <message>
        <source>Race started again</source>
        <translation>Corrida reiniciada</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Vai!</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Jogo</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Novo jogo</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Som</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Sai&amp;r</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Playing Instructions...</source>
        <translation>&amp;Regras do jogo…</translation>
    </message>
    <message>
        <source>Race field</source>
        <translation>Pista de corrida</translation>
    </message>
    <message>
        <source>Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a rider in navy blue, horse 3 black with a rider in pale yellow</source>
        <translation>O cavalo 1 é castanho, com um jóquei de magenta; o cavalo 2 é branco com manchas marrons, com um jóquei de azul-marinho; o cavalo 3 é preto, com um jóquei de amarelo-claro</translation>
    </message>
    <message>
        <source>Start a race; each race costs $10</source>
        <translation>Começar uma corrida; cada corrida custa $10</translation>
    </message>
    <message>
        <source>Place of horse %1</source>
        <translation>Colocação do cavalo %1</translation>
    </message>
    <message>
        <source>Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.</source>
        <translation>Fim da corrida: o cavalo 1 chegou em %1, o cavalo 2 em %2, o cavalo 3 em %3. Saldo %4.</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>Som ligado</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>Som desligado</translation>
    </message>
    <message>
        <source>New game. Bankroll %1.</source>
        <translation>Novo jogo. Saldo %1.</translation>
    </message>
</context>
<context>
    <name>cantrello::MoneyPanel</name>
    <message>
        <source>Money</source>
        <translation>Dinheiro</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <translation>Saldo</translation>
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
        <translation>Pressione F2 para começar um novo jogo.</translation>
    </message>
    <message>
        <source>The object of the game is to win $1000. You bet on the order in which the horses are going to finish the race.</source>
        <translation>O objetivo do jogo é ganhar $1000. Você aposta na ordem em que os cavalos vão cruzar a linha de chegada.</translation>
    </message>
    <message>
        <source>Correct first place earns you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins at $200.</source>
        <translation> Acertar o primeiro lugar rende $50; o segundo, $20; o terceiro, $10. Cada corrida custa $10. Você começa com $200.</translation>
    </message>
    <message>
        <source>Good Luck!!!</source>
        <translation>Boa sorte!!!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Playing Instructions</source>
        <translation>Regras do jogo</translation>
    </message>
    <message>
        <source>Playing instructions</source>
        <translation>Regras do jogo</translation>
    </message>
</context>
</TS>
